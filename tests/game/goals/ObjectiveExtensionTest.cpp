#include "GoalsFixture.h"

using namespace Vrn;

namespace {

class ObjectiveExtensionTest : public GoalsTest::GoalsFixture {};

TEST_F(ObjectiveExtensionTest, BribeTypeIsMatchedExactly)
{
    const std::pair<const char*, ObjectiveBribeType> cases[] = {
        {"action", ObjectiveBribeType::action},   {"currency", ObjectiveBribeType::currency},
        {"material", ObjectiveBribeType::material}, {"building", ObjectiveBribeType::building},
        {"quest", ObjectiveBribeType::quest},     {"combat", ObjectiveBribeType::combat},
        {"Currency", ObjectiveBribeType::none},   {"", ObjectiveBribeType::none},
        {"gold", ObjectiveBribeType::none},
    };
    for (const auto& [text, type] : cases) {
        ObjectiveExtension record;
        record.initFromJson(JsonMap(std::string(R"({"bribeType": ")") + text + "\"}"));
        EXPECT_EQ(record.bribeType, type) << text;
    }
    ObjectiveExtension missing;
    missing.initFromJson(JsonMap(R"({"objective-id": "o"})"));
    EXPECT_EQ(missing.bribeType, ObjectiveBribeType::none);
    EXPECT_FALSE(missing.refundOnFail);
    EXPECT_FALSE(missing.showBuyButton);
}

TEST_F(ObjectiveExtensionTest, ReadsInPlaceAndLeavesTheSectionForTheGoalManager)
{
    section("Objectives", R"([
        {"objective-id": "pay", "bribeType": "currency", "m_refundOnFail": true, "dialogID": "thanks",
         "showBuyButton": true, "local:bribeDescription": "DESC_TOKEN", "bribeDescription": "plain"},
        {"objective-id": "plain", "local:bribeDescription": "", "bribeDescription": "Kept as it is",
         "message": "m", "inProgressPredicate": "p", "hudDialogueId": "h", "iapId": "i", "fingerId": "f"}])");
    ObjectiveExtensionManager& table = ObjectiveExtensionManager::instance();
    table.reload();

    const ObjectiveExtension* pay = table.getConfig("pay");
    EXPECT_EQ(pay->bribeType, ObjectiveBribeType::currency);
    EXPECT_TRUE(pay->refundOnFail);
    EXPECT_TRUE(pay->showBuyButton);
    EXPECT_EQ(pay->dialogId, "thanks");
    EXPECT_EQ(pay->bribeDescription, "Bring the goods");

    const ObjectiveExtension* plain = table.getConfig("plain");
    EXPECT_EQ(plain->bribeDescription, "Kept as it is");
    EXPECT_EQ(plain->message + plain->inProgressPredicate + plain->hudDialogueId + plain->iapId + plain->fingerId,
              "mphif");
    EXPECT_EQ(set.getArray("Objectives", true).getSize(), 2u);

    EXPECT_NE(TestSupport::failure([&] { table.getConfig(""); }).find("Someone asked 'Objectives' for an empty id"),
              std::string::npos);
    EXPECT_NE(TestSupport::failure([&] { table.getConfig("absent"); }).find("Config empty for id absent in Objectives"),
              std::string::npos);
}

TEST_F(ObjectiveExtensionTest, FinishNowTextsAreSingularForExactlyOne)
{
    EXPECT_EQ(ObjectiveExtensionManager::skipText("Rex", 1), "Win Rex over now for 1?");
    EXPECT_EQ(ObjectiveExtensionManager::skipText("Rex", 0), "Win Rex over now for 0 gems?");
    EXPECT_EQ(ObjectiveExtensionManager::skipText("Rex", 2), "Win Rex over now for 2 gems?");
    EXPECT_EQ(ObjectiveExtensionManager::buyMaterialText("Ore", 1), "Buy Ore now?");
    EXPECT_EQ(ObjectiveExtensionManager::buyMaterialText("Ore", 0), "Buy Ore now for 0 gems?");
    EXPECT_EQ(ObjectiveExtensionManager::buyMaterialText("Ore", 7), "Buy Ore now for 7 gems?");
}

}  // namespace
