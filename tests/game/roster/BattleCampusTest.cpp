// Battle outcomes on the heroes of the local player's current campus: the script action that
// hurts them and the return to their campus skin after the battle screens.

#include <algorithm>

#include "BattleChoice.h"
#include "BattleDamageAction.h"
#include "Campus.h"
#include "Character.h"
#include "CharacterSkinInfo.h"
#include "RosterFixture.h"
#include "Torvik.pb.h"
#include "ZOActions.h"
#include "model/GoalProgressManager.h"
#include "model/PlayerLevelManager.h"

using namespace Vrn;

namespace {

using ModelTest::RecordingGoals;

class BattleCampusTest : public RosterTest::RosterFixture {
protected:
    void SetUp() override
    {
        env.game.makeGoals = [](Player* owner) { return new RecordingGoals(owner); };
        RosterFixture::SetUp();
        load({{"CharacterSkin", R"([{"skinId": "basic", "characterId": "a", "modelId": "m"},
                                    {"skinId": "campus", "characterId": "a", "modelId": "m2"},
                                    {"skinId": "fight", "characterId": "a", "modelId": "m3"}])"},
              {"Character", R"([{"characterId": "a", "class": "Character", "defaultSkinId": "basic",
                                 "battleStatsId": "odd"},
                                {"characterId": "b", "class": "Character", "defaultSkinId": "basic",
                                 "battleStatsId": "odd"}])"},
              {"BattleStats", R"([{"id": "odd", "health": 101}])"},
              {"BattlePredicatedRegen", "[]"}});
        // A player whose current campus is one empty campus.
        PlayerLevelManager::getInstance().buildLevels(
            JsonArray(R"([{"level": 1, "xp": 0}, {"level": 2, "xp": 10}, {"level": 3, "xp": 20}])"), JsonArray("[]"));
        KestrinMessages::Player document;
        document.set_level(1);
        KestrinMessages::Campus& saved = *document.MutableExtension(KestrinMessages::zo_player)->add_campuses();
        saved.set_map_id("default");
        player = std::make_shared<ZOPlayer>();
        player->loadValues(document);
        Player::setCurrentPlayer(player);
        campus = player->currentCampusOrNull();
        ASSERT_NE(campus, nullptr);
    }

    std::shared_ptr<Character> hero(const std::string& id)
    {
        if (!campus->findCharacterById(id)) campus->addCharacter(id);
        return campus->findCharacterById(id);
    }

    std::vector<std::string>& objectives()
    {
        return static_cast<RecordingGoals&>(*player->getGoalProgressManager()).events;
    }

    Campus* campus = nullptr;
};

TEST_F(BattleCampusTest, BattleDamageSetsEachListedHeroesDeficitAndReportsMissingOnes)
{
    auto a = hero("a");
    auto b = hero("b");
    ASSERT_EQ(a->maxHealth(""), 101);
    BattleDamageAction::setBattleDamage(R"({"characters": ["a", "ghost", "b"], "damage": 0.5})");
    EXPECT_EQ(a->healthDeficit(), 51) << "50.5 rounds half away from zero";
    EXPECT_EQ(b->healthDeficit(), 51);
    const auto& lines = log.lines();
    const auto reported = [](const std::string& line) {
        return line.find("Failed to set battle damage.") != std::string::npos;
    };
    EXPECT_EQ(std::count_if(lines.begin(), lines.end(), reported), 1);
    EXPECT_TRUE(log.contains("Failed to set battle damage. [id=ghost]"));

    // As the game's script action; "damage" defaults to 0, healing the heroes fully.
    const ZOActions::Table table = ZOActions::gameTable();
    const auto action = std::find_if(table.begin(), table.end(),
                                     [](const ZOActions::Entry& entry) { return entry.first == "setBattleDamage"; });
    ASSERT_NE(action, table.end());
    action->second(R"({"characters": ["a"]})");
    EXPECT_EQ(a->healthDeficit(), 0);
    EXPECT_EQ(b->healthDeficit(), 51);
}

TEST_F(BattleCampusTest, RestoreCampusSkinDropsTheOverrideAndWearsTheCampusSkin)
{
    auto a = hero("a");
    auto& skins = CharacterSkinFactory::instance();
    a->setOverrideSkin(skins.getConfig("fight"));
    BattleChoice choice;
    choice.combatantId = "a";
    choice.campusSkinId = "campus";

    EXPECT_TRUE(choice.restoreCampusSkin());
    EXPECT_EQ(a->getSkin(), skins.getConfig("campus"));
    EXPECT_EQ(a->getBaseSkin(), skins.getConfig("campus"));
    EXPECT_EQ(objectives(), std::vector<std::string>{"equipSkin:campus"});

    // Wearing it already counts nothing again.
    a->setOverrideSkin(skins.getConfig("fight"));
    EXPECT_TRUE(choice.restoreCampusSkin());
    EXPECT_EQ(a->getSkin(), skins.getConfig("campus"));
    EXPECT_EQ(objectives().size(), 1u);
}

TEST_F(BattleCampusTest, RestoreCampusSkinChangesNothingWithoutTheSkinOrTheHero)
{
    auto a = hero("a");
    auto& skins = CharacterSkinFactory::instance();
    a->setOverrideSkin(skins.getConfig("fight"));
    const struct {
        const char* combatant;
        const char* campusSkin;
    } cases[] = {{"a", ""}, {"a", "unknown"}, {"nobody", "campus"}, {"", "campus"}};
    for (const auto& c : cases) {
        BattleChoice choice;
        choice.combatantId = c.combatant;
        choice.campusSkinId = c.campusSkin;
        EXPECT_FALSE(choice.restoreCampusSkin()) << c.combatant << "/" << c.campusSkin;
        EXPECT_EQ(a->getSkin(), skins.getConfig("fight"));
        EXPECT_EQ(a->getBaseSkin(), skins.getConfig("basic"));
    }
    EXPECT_TRUE(objectives().empty());
}

}  // namespace
