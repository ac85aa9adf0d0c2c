#include "BoostedActionFactory.h"
#include "CharacterActionManager.h"
#include "CharacterSkinFactory.h"
#include "HeroesFixture.h"

using namespace Vrn;

namespace {

class CharacterSkinTest : public HeroesTest::HeroesFixture {
protected:
    // Sets the action and boost tables the skins' action lists are checked against.
    static void actions(const std::string& json, const std::string& boosts = "[]")
    {
        section("CharacterAction", json);
        section("BoostedAction", boosts);
        CharacterActionManager::instance().reload();
        BoostedActionFactory::instance().reload();
    }
    static void skins(const std::string& json)
    {
        section("CharacterSkin", json);
        CharacterSkinFactory::instance().reload();
    }
    void TearDown() override
    {
        HeroesFixture::TearDown();
        CharacterActionManager::instance().reload();
        BoostedActionFactory::instance().reload();
        CharacterSkinFactory::instance().reload();
    }
    static std::vector<std::string> listed(const std::string& hero)
    {
        std::vector<std::string> ids;
        for (const CharacterSkinInfo* skin : CharacterSkinFactory::instance().skinsForCharacter(hero))
            ids.push_back(skin->skinId());
        return ids;
    }
};

TEST_F(CharacterSkinTest, ReadsDefaultsAndFiltersPreferredActions)
{
    actions(R"([{"actionId": "x", "actionType": "Playspace", "leadAnimSequenceId": "x_seq", "validLeadType": ["All"]}, {"actionId": "y", "actionType": "Playspace", "leadAnimSequenceId": "y_seq", "validLeadType": ["All"]}])");
    skins(R"({"bare": {"skinId": "bare", "characterId": "h", "actionPortrait": "a.png",
                       "dialogCelebrationAnimId": "cheer", "modelSizeType": "small"},
              "acts": {"skinId": "acts", "characterId": "h", "preferredActions": ["x", "y", 3],
                       "unlocksActions": ["y"], "idleAnimId": "idle", "groups": ["g", 1]}})");
    CharacterSkinInfo* bare = CharacterSkinFactory::instance().getConfig("bare");
    EXPECT_EQ(bare->runAnimId(), "c_GenMale_L1_PS_runForward01");
    EXPECT_EQ(bare->modelInterfixTag(), "L1");
    EXPECT_EQ(bare->missionPortrait(), "a.png");
    EXPECT_EQ(bare->premiumShopAnimId(), "cheer");
    EXPECT_EQ(bare->dialogCombatIdleAnimId(), "cheer");
    EXPECT_EQ(bare->defaultSkinLevel(), -1);
    EXPECT_EQ(bare->modelLevel(), 1);
    EXPECT_EQ(bare->modelSizeType(), "SMALL");
    EXPECT_FALSE(bare->isHiddenFromSkinShop()) << "an empty predicate is false";

    CharacterSkinInfo* acts = CharacterSkinFactory::instance().getConfig("acts");
    EXPECT_EQ(acts->preferredActions(), std::vector<std::string>{"x"}) << "y is only unlocked";
    EXPECT_EQ(acts->unlocksActions(), std::vector<std::string>{"y"});
    EXPECT_EQ(acts->dialogIdleAnimation(), "idle");
    EXPECT_EQ(acts->groups(), (std::set<std::string>{"", "g"}));
}

TEST_F(CharacterSkinTest, ActionListsKeepOnlyActionsTheTablesKnow)
{
    actions(R"([{"actionId": "dance", "actionType": "Playspace", "leadAnimSequenceId": "dance_seq", "validLeadType": ["All"]}, {"actionId": "sing", "actionType": "Playspace", "leadAnimSequenceId": "sing_seq", "validLeadType": ["All"]}])",
            R"([{"boostedActionId": "fastDance", "actionId": "dance", "timeReductionInSeconds": 30},
                {"boostedActionId": "fastGhost", "actionId": "ghost"}])");
    skins(R"({"s": {"skinId": "s", "characterId": "h", "unlocksActions": ["ghost", "sing"],
                    "preferredActions": ["dance", "ghost", "sing"], "boostsActions": ["fastGhost", "fastDance"],
                    "unlocksMissions": ["anyMission"]},
              "bad": {"skinId": "bad", "characterId": "h", "boostsActions": ["noSuchBoost"]}})");
    const CharacterSkinInfo* skin = CharacterSkinFactory::instance().getConfig("s");
    EXPECT_EQ(skin->unlocksActions(), std::vector<std::string>{"sing"});
    EXPECT_EQ(skin->preferredActions(), std::vector<std::string>{"dance"})
        << "unknown actions and those the skin unlocks leave the preferred list";
    EXPECT_EQ(skin->boostsActions(), std::vector<std::string>{"fastDance"}) << "a boost of an unknown action is dropped";
    EXPECT_EQ(skin->unlocksMissions(), std::vector<std::string>{"anyMission"}) << "missions are not checked";
    EXPECT_EQ(BoostedActionFactory::instance().get("fastDance")->timeReductionInSeconds(), 30);

    EXPECT_EQ(failure([] { CharacterSkinFactory::instance().getConfig("bad"); }),
              "Config empty for id noSuchBoost in BoostedAction");
}

TEST_F(CharacterSkinTest, ListsByDefaultSideThenSortOrderAndPicksDefaultByLevel)
{
    skins(R"({"C": {"skinId": "C", "characterId": "h", "defaultSkinLevel": 3, "sortOrder": 1},
              "B": {"skinId": "B", "characterId": "h", "defaultSkinLevel": 0, "sortOrder": 9},
              "A": {"skinId": "A", "characterId": "h", "defaultSkinLevel": -1, "sortOrder": 5},
              "t2": {"skinId": "t2", "characterId": "tie", "defaultSkinLevel": 0}, "t1": {"skinId": "t1", "characterId": "tie", "defaultSkinLevel": 0},
              "loose": {"skinId": "loose"}, "odd": 4})");
    EXPECT_EQ(listed("h"), (std::vector<std::string>{"A", "B", "C"}));
    auto& table = CharacterSkinFactory::instance();
    struct Case {
        int level;
        const char* skin;
    };
    for (const Case& c : {Case{1, "B"}, Case{2, "B"}, Case{3, "C"}, Case{9, "C"}})
        EXPECT_EQ(table.defaultSkinFor("h", c.level)->skinId(), c.skin) << "level " << c.level;
    EXPECT_EQ(failure([&] { table.defaultSkinFor("h", -1); }), "No default skin found for h");
    EXPECT_EQ(table.defaultSkinFor("tie", 0)->skinId(), "t1") << "the smaller id among equals";
    EXPECT_EQ(listed(""), std::vector<std::string>{"loose"}) << "a skin without a hero lists under the empty id";
    EXPECT_EQ(failure([&] { table.skinsForCharacter("nobody"); }),
              "Invalid key/index 'id' with value 'nobody' for container 'm_cache'");

    skins(R"({"Z": {"skinId": "Z", "characterId": "h"}})");
    EXPECT_EQ(listed("h"), std::vector<std::string>{"Z"}) << "a reload lists afresh";
}

}  // namespace
