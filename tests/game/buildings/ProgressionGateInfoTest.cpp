#include <variant>

#include "BuildingsFixture.h"
#include "ProgressionGateInfo.h"
#include "model/ModelFixtures.h"

using namespace Vrn;

namespace {

class ProgressionGateInfoTest : public BuildingsTest::BuildingsFixture {};

TEST_F(ProgressionGateInfoTest, ReadsKeysWithTheirDefaults)
{
    ModelTest::JsonGoalFactory goals;
    Goal* goal = goals.add(R"({"goal-id": "gateGoal"})");
    prices(R"([{"priceId": "p1", "currencyName": ["premium"], "currencyAmount": [5]}])");
    gates(R"([{"id": "bare"},
        {"id": "full", "goalId": "gateGoal", "price": "p1", "currentMaxCharacterLevel": 10,
         "nextMaxCharacterLevel": 20, "unlockedSubtitle": "SUB",
         "unlockItems": ["hero1", 4, ["img.png", "TOKEN", "extra"], {"x": 1}, null, "skin2"]},
        {"id": "lost", "goalId": "noSuchGoal"}])");
    auto& table = ProgressionGateInfoFactory::instance();

    ProgressionGateInfo* bare = table.getConfig("bare");
    EXPECT_EQ(bare->currentMaxCharacterLevel(), -1) << "not 0";
    EXPECT_EQ(bare->nextMaxCharacterLevel(), -1);
    EXPECT_EQ(bare->goal(), nullptr);
    EXPECT_TRUE(bare->unlockItems().empty());
    EXPECT_NE(failure([&] { bare->price(); }), "no failure") << "a gate without a price fails when it is used";

    ProgressionGateInfo* full = table.getConfig("full");
    EXPECT_EQ(full->goal(), goal);
    EXPECT_EQ(full->currentMaxCharacterLevel(), 10);
    EXPECT_EQ(full->nextMaxCharacterLevel(), 20);
    EXPECT_EQ(full->unlockedSubtitle().get(), "SUB");
    ASSERT_NE(full->price(), nullptr);
    EXPECT_EQ(full->price()->getCurrencyAmount("premium"), 5);
    const auto& items = full->unlockItems();
    ASSERT_EQ(items.size(), 3u) << "numbers, objects and nulls are skipped";
    EXPECT_EQ(std::get<ProgressionGateInfo::UnlockObject>(items[0]).objectId, "hero1");
    auto picture = std::get<ProgressionGateInfo::UnlockPicture>(items[1]);
    EXPECT_EQ(picture.imageFileName, "img.png");
    EXPECT_EQ(picture.description.get(), "TOKEN");
    EXPECT_EQ(std::get<ProgressionGateInfo::UnlockObject>(items[2]).objectId, "skin2");

    EXPECT_EQ(table.getConfig("lost")->goal(), nullptr) << "an unknown goal leaves no goal, without a report";
    EXPECT_FALSE(log.contains("noSuchGoal"));
}

TEST_F(ProgressionGateInfoTest, ShortPictureItemStopsTheLoadNamingTheGate)
{
    gates(R"([{"id": "broken", "unlockItems": ["hero1", ["onlyImage.png"]]}])");
    EXPECT_EQ(failure([] { ProgressionGateInfoFactory::instance().getConfig("broken"); }),
              "ProgressionGateInfo {broken} unlockItems must be object Id, or array of size [{imageFileName}, "
              "{description token}].");
}

}  // namespace
