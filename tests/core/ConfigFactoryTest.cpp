#include <gtest/gtest.h>

#include <filesystem>
#include <stdexcept>

#include "BsonBuilder.h"
#include "common/Base64.h"
#include "core/BinaryObjectFactory.h"
#include "core/ConfigArrayFactory.h"
#include "core/ConfigObjectFactory.h"
#include "core/LazyObject.h"
#include "support/LogCapture.h"

using namespace Vrn;

namespace {

struct Price {
    virtual ~Price() = default;
    virtual void initFromJson(const JsonMap& json) { amount = json.getIntOr("amount", 0); }
    int amount = 0;
};
struct SalePrice : Price {
    void initFromJson(const JsonMap& json) override
    {
        Price::initFromJson(json);
        discount = json.getIntOr("discount", 0);
    }
    int discount = 0;
};

class PriceFactory : public ConfigObjectFactory<Price, PriceFactory> {
public:
    PriceFactory() : ConfigObjectFactory("Price", "priceId") { m_neededKeys.insert("icon"); }
    static PriceFactory& instance()
    {
        static PriceFactory factory;
        return factory;
    }
    Price* newObject(const std::string& className) override
    {
        if (className.empty()) return new Price();
        if (className == "SalePrice") return new SalePrice();
        return nullptr;
    }
};

class ConfigFactoryTest : public ::testing::Test {
protected:
    void SetUp() override { set.clear(); }
    void TearDown() override { set.clear(); }
    TestSupport::LogCapture log;
    ConfigurationSet& set = ConfigurationSet::getInstance();
};

TEST_F(ConfigFactoryTest, ArrayTablesAreKeyedByTheirIdField)
{
    set.setSection("Price", JsonArray(R"([{"priceId":"b","amount":2,"icon":["b1.png","b2.png",3]},
        {"priceId":"a","amount":1,"className":"","class":"SalePrice","icon":"a.png","discount":4},
        {"priceId":"b","amount":3}, {"priceId":7}, {"amount":9}, "x"])")
                                .node());
    PriceFactory factory;
    factory.reload();
    EXPECT_EQ(factory.getIds(), (std::set<std::string>{"a", "b"}));
    EXPECT_TRUE(log.contains("Length does not match; Duplicate IDs in Price?"));
    EXPECT_EQ(factory.getConfig("b")->amount, 3) << "the later record wins";
    const auto* sale = dynamic_cast<SalePrice*>(factory.getConfig("a"));
    ASSERT_NE(sale, nullptr);
    EXPECT_EQ(sale->discount, 4) << "the chosen class reads its own keys";
    EXPECT_EQ(factory.getConfig("a"), factory.getConfig("a"));
    EXPECT_EQ(factory.getShared("a").get(), sale);

    std::set<std::string> needed, wanted;
    factory.addNeededAndWantedFiles(needed, wanted);
    EXPECT_EQ(needed, (std::set<std::string>{"a.png", ""})) << "b's later record has no icon";
    EXPECT_TRUE(wanted.empty());

    EXPECT_THROW(factory.getConfig(""), std::runtime_error);
    EXPECT_TRUE(log.contains("Someone asked 'Price' for an empty id"));
    EXPECT_THROW(factory.getConfig("zz"), std::runtime_error);
    EXPECT_TRUE(log.contains("Config empty for id zz in Price"));
    EXPECT_THROW(factory.reload(), std::runtime_error);
    EXPECT_TRUE(log.contains("Config array Price was already dropped") || log.contains("Config map Price was already dropped"));
}

TEST_F(ConfigFactoryTest, ObjectTablesClassNamesAndMissingSections)
{
    set.setSection("Price", JsonMap(R"({"p":{"amount":5,"className":"Gold","class":"SalePrice"},"e":{}})").node());
    PriceFactory factory;
    factory.reload();
    EXPECT_THROW(factory.getConfig("p"), std::runtime_error);
    EXPECT_TRUE(log.contains("Config for id p requested for invalid class Gold"));
    EXPECT_THROW(factory.getConfig("e"), std::runtime_error);
    EXPECT_TRUE(log.contains("Config empty for id e in Price"));

    set.clear();
    factory.reload();
    factory.reload();  // a missing section can be reloaded
    EXPECT_TRUE(factory.getIds().empty());
    EXPECT_FALSE(factory.hasConfig("p"));
    EXPECT_THROW(factory.getConfig("p"), std::runtime_error);
    EXPECT_TRUE(log.contains("All configs empty for Price"));
}

TEST_F(ConfigFactoryTest, LazyObjectsResolveOnce)
{
    set.setSection("Price", JsonMap(R"({"p":{"amount":5}})").node());
    PriceFactory::instance().reload();
    LazyObject<PriceFactory> lazy("p");
    Price* first = lazy.get();
    EXPECT_EQ(first->amount, 5);
    EXPECT_EQ(lazy.get(), first);
    LazyObject<PriceFactory> empty;
    EXPECT_THROW(empty.get(), std::runtime_error);
    EXPECT_TRUE(log.contains("Accessing LazyObject<"));
    EXPECT_TRUE(log.contains("with empty key"));
}

struct Category {
    explicit Category(const JsonMap& json) : name(json.getString("name")) {}
    std::string name;
};

TEST_F(ConfigFactoryTest, ArrayFactoryBuildsAfterConfigReady)
{
    ConfigArrayFactory<Category, DefaultFactory> factory("QuestCategory");
    EXPECT_THROW(factory.getValues(), std::runtime_error);
    EXPECT_TRUE(log.contains("ConfigArrayFactory(QuestCategory) objects have not been set up correctly."));
    set.setSection("QuestCategory", JsonArray(R"([{"name":"b"},1,{"name":"a"}])").node());
    factory.configReady();
    ASSERT_EQ(factory.getValues().size(), 2u);
    EXPECT_EQ(factory.getValues()[0].name, "b");
    EXPECT_EQ(factory.getValues()[1].name, "a");
}

struct Model {
    virtual ~Model() = default;
    void initFromBson(const Bson::View& view) { mesh = std::string(view.getString("mesh", "")); }
    std::string mesh;
};

TEST_F(ConfigFactoryTest, BinaryTablesReadTheRegistry)
{
    using TestSupport::BsonBuilder;
    auto& registry = BinaryConfiguration::getInstance();
    registry.clear();
    BinaryObjectFactory<Model, DefaultFactory> factory("3DModelConfig", "name");
    EXPECT_THROW(factory.getIds(), std::runtime_error);
    EXPECT_TRUE(log.contains("Maps not found for configKey 3DModelConfig"));
    registry.addData(base64Encode(
        BsonBuilder()
            .doc("3DModelConfig", BsonBuilder()
                                      .doc("hero", BsonBuilder().str("mesh", "hero.c3b"))
                                      .doc("odd", BsonBuilder().str("ClassName", "Robot"))
                                      .doc("none", BsonBuilder()))
            .bytes()));
    factory.reload();
    EXPECT_EQ(factory.getIds().size(), 3u);
    EXPECT_EQ(factory.getConfig("hero")->mesh, "hero.c3b");
    EXPECT_EQ(factory.getConfig("hero"), factory.getConfig("hero"));
    EXPECT_THROW(factory.getConfig("none"), std::runtime_error);
    EXPECT_TRUE(log.contains("Config empty for id none in 3DModelConfig"));
    EXPECT_THROW(factory.getConfig("missing"), std::runtime_error);
    EXPECT_TRUE(log.contains("Config empty for id missing in 3DModelConfig"));
    registry.clear();
}

}  // namespace
