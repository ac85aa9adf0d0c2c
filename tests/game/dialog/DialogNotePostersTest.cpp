// The script actions that ask for a screen through a dialog note, on a local player's campus:
// each posts its note with the fields it found, and posts nothing for a wrong argument count, an
// id that names nothing fitting, or a building, boss or hero in the wrong kind or state. Also the
// taps of the building kinds that ask for their screens, and the shop drawer's rebuilds on an
// ended event and an acknowledged goal.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "CrafterExt.h"
#include "BossCharacter.h"
#include "Building.h"
#include "CSIBuilding.h"
#include "Campus.h"
#include "CharacterInfoFactory.h"
#include "CharacterLevelSets.h"
#include "CharacterSkinFactory.h"
#include "ChestLab.h"
#include "CombatantCollection.h"
#include "CombatantRarityFactory.h"
#include "DialogNotes.h"
#include "GoonCrafter.h"
#include "PlaceableInfoFactory.h"
#include "Player.pb.h"
#include "ProgressionCombatant.h"
#include "ProgressionCombatantLevel.h"
#include "ProgressionCombatantInfoFactory.h"
#include "RentBuildingComplex.h"
#include "ResearchBuilding.h"
#include "ScreenActions.h"
#include "Squatter.h"
#include "Torvik.pb.h"
#include "ZOActions.h"
#include "ZOEventManager.h"
#include "ZOPlaceable.h"
#include "ZOPlaceableManager.h"
#include "ZOPlayer.h"
#include "../core/GameFixture.h"
#include "ZOShopDrawerController.h"
#include "common/Notif/NC.h"
#include "core/ConfigurationSet.h"
#include "deco/FloorPlan.h"
#include "model/GoalProgressManager.h"
#include "model/ModelFixtures.h"
#include "model/PlayerLevelManager.h"
#include "support/ConfigSections.h"
#include "support/FailureText.h"
#include "support/LogCapture.h"

using namespace Vrn;

namespace {

// The posted notes of the actions, each as "type:fields".
class NoteLog {
public:
    NoteLog()
    {
        follow<ShowBossNote>([](const ShowBossNote& n) { return "boss:" + n.boss->getId(); });
        follow<ShowBossBattleNote>(
            [](const ShowBossBattleNote& n) { return "battle:" + n.boss->getId() + "/" + std::to_string(n.tier); });
        follow<ShowBossCooldownNote>([](const ShowBossCooldownNote& n) {
            return "cooldown:" + dynamic_cast<ZOActor*>(n.boss)->getId();
        });
        follow<ShowChestEarnedModalNote>([](const ShowChestEarnedModalNote& n) {
            return "chest:" + n.chestId + "@" + n.chestLab->getId() + "#" + std::to_string(index(n.chestLab));
        });
        follow<ShowGoonCrafterModalNote>(
            [](const ShowGoonCrafterModalNote& n) { return "crafter:" + n.building->getId() + "/" + n.recipeId; });
        follow<ShowResearchBuildingModalNote>([](const ShowResearchBuildingModalNote& n) {
            return "research:" + n.building->getId() + "/" + n.recipeId;
        });
        follow<ShowBuildingComplexModalNote>(
            [](const ShowBuildingComplexModalNote& n) { return "complex:" + n.complex->getId(); });
        follow<ShowInvestigationList>([](const ShowInvestigationList& n) {
            return "investigations:" + n.building->getId() + "#" + std::to_string(index(n.building)) + "/" +
                   n.investigationId;
        });
        follow<ShowHeroManagementVC>(
            [](const ShowHeroManagementVC& n) { return "hero:" + n.combatant->getId(); });
    }
    ~NoteLog() { Notif::NC<Notif::Generic>::instance().unsubscribe(&m_lifetime); }

    // The notes so far, emptied.
    std::vector<std::string> take() { return std::exchange(m_notes, {}); }

    // The position of a placeable among the campus's placeables of its id, in order.
    static int index(const ZOPlaceable* placeable)
    {
        int i = 0;
        for (ZOPlaceable* other : ZOPlayer::local()->currentCampusOrNull()->zoPlaceables()) {
            if (other == placeable) return i;
            if (other->getId() == placeable->getId()) ++i;
        }
        return -1;
    }

private:
    template <class Note, class F>
    void follow(F describe)
    {
        Notif::NC<Notif::Generic>::instance().subscribe<Note>(LifetimeCallback<void(const Note&)>(
            [this, describe](Lifetime&, const Note& note) { m_notes.push_back(describe(note)); }, m_lifetime));
    }

    Lifetime m_lifetime;
    std::vector<std::string> m_notes;
};

// The process's game object is the game interface: the HUD stages of this binary make it, and
// there can be only one.
struct ProcessGame {
    ProcessGame() { TestSupport::testGame(); }
};

class DialogNotePostersTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        section("Placeable", R"({
            "csi": {"id": "csi", "class": "CSIBuilding", "footprint": [1, 1], "constructionTime": 30},
            "house": {"id": "house", "class": "Building", "footprint": [1, 1]},
            "crafter": {"id": "crafter", "class": "GoonCrafter", "footprint": [1, 1], "constructionTime": 30},
            "research": {"id": "research", "class": "ResearchBuilding", "footprint": [1, 1], "constructionTime": 30},
            "complex": {"id": "complex", "class": "RentBuildingComplex", "footprint": [1, 1], "constructionTime": 30},
            "lab": {"id": "lab", "class": "ChestLab", "footprint": [1, 1]},
            "bigLab": {"id": "bigLab", "class": "ChestLab", "footprint": [1, 1]}})");
        section("Buildings", "{}");
        section("TileMapping", R"([{"modelId": "road_tile"}])");
        // As the configuration load does: the crafters' own records are made anew.
        CrafterExtFactory::instance().reload();
        ZOPlaceableManager::instance().reload();
        PlaceableInfoFactory::instance().reload();
        section("CharacterSkin", R"({"gs": {"skinId": "gs", "modelId": "m"},
                                     "heroSkin": {"skinId": "heroSkin", "characterId": "hero", "modelId": "m"}})");
        CharacterSkinFactory::instance().reload();
        section("Character", R"([
            {"characterId": "hero", "class": "Character", "defaultSkinId": "heroSkin"},
            {"characterId": "walker", "class": "Character", "defaultSkinId": "gs"},
            {"characterId": "guard", "class": "GuardSquatter", "defaultSkinId": "gs"},
            {"characterId": "boss", "class": "BossCharacter", "defaultSkinId": "gs"}])");
        CharacterInfoFactory::instance().reload();
        section("ProgressionCombatant", R"([{"id": "hero", "characterId": "hero", "defaultSkinId": "heroSkin",
                                              "levelSetId": "L", "rankLevelSetId": "R", "rarityIds": ["common"]}])");
        section("ProgressionCombatantLevel", R"([{"levelSetId": "L", "level": 1}])");
        section("CharacterLevel", R"([{"levelSetId": "R", "level": 1}])");
        section("CombatantRarity", R"([{"id": "common", "powerSetIds": []}])");
        ProgressionCombatantInfoFactory::instance().reload();
        CombatantRarityFactory::instance().reload();
        ProgressionCombatantLevel::loadLevelSets();
        CharacterLevelSets::instance().load();
        section("Chest", R"([{"chestId": "gold", "validChestLab": "bigLab"}, {"chestId": "stray", "validChestLab": "nowhere"}])");

        PlayerLevelManager::getInstance().buildLevels(
            JsonArray(R"([{"level": 1, "xp": 0}, {"level": 2, "xp": 10}])"), JsonArray("[]"));
        player = std::make_shared<ZOPlayer>();
        KestrinMessages::Player document;
        document.set_level(1);
        document.MutableExtension(KestrinMessages::zo_player)->add_campuses()->set_map_id("default");
        Player::setCurrentPlayer(player);
        player->loadValues(document);
        campus = player->currentCampusOrNull();
        ASSERT_NE(campus, nullptr);
        campus->getFloorPlan()->addSquares(0, 0, 16, 16, 0);
    }

    void TearDown() override
    {
        Player::setCurrentPlayer(nullptr);
        player.reset();
        ConfigurationSet::getInstance().clear();
        CharacterInfoFactory::instance().reload();
        CharacterSkinFactory::instance().reload();
    }

    static void section(const std::string& name, const std::string& json) { TestSupport::setSection(name, json); }

    // A placeable of the id on the campus, built unless told otherwise.
    ZOPlaceable* place(const std::string& id, bool built = true)
    {
        ZOPlaceable* placeable = ZOPlaceableManager::instance().newObjectForId(id);
        placeable->setCampus(campus);
        placeable->setPosition(sg::Vec2{float(2 * m_placed % 14), float(2 * (m_placed / 7))});
        ++m_placed;
        campus->addPlaceable(placeable);
        if (auto* building = dynamic_cast<Building*>(placeable); building && !built) building->startConstruction();
        return placeable;
    }

    // Runs the game's registered action of the name with the pieces packed as its argument.
    static void run(const std::string& name, const std::vector<std::string>& pieces)
    {
        const ZOActions::Table table = ZOActions::gameTable();
        for (const auto& [entry, action] : table)
            if (entry == name) return action(ZOActions::packArguments(pieces));
        ADD_FAILURE() << "no action " << name;
    }

    ModelTest::BasicEnvironment<ProcessGame> env;
    TestSupport::LogCapture log;
    std::shared_ptr<ZOPlayer> player;
    Campus* campus = nullptr;
    NoteLog notes;
    int m_placed = 0;
};

using Notes = std::vector<std::string>;

TEST_F(DialogNotePostersTest, GoToInvestigationNeedsTwoPiecesAndAFinishedInvestigationBuilding)
{
    place("csi", false);
    place("house");
    const std::vector<std::vector<std::string>> nothing = {
        {"csi"}, {"csi", "case", "extra"}, {"ghost", "case"}, {"house", "case"}, {"csi", "case"}};
    for (const auto& pieces : nothing) {
        run("goToInvestigation", pieces);
        EXPECT_EQ(notes.take(), Notes{}) << ZOActions::packArguments(pieces);
    }
    place("csi");
    place("csi");
    run("goToInvestigation", {"csi", "case"});
    run("goToInvestigation", {"csi", ""});
    EXPECT_EQ(notes.take(), (Notes{"investigations:csi#1/case", "investigations:csi#1/"}))
        << "the first finished one, with the id or none";
}

TEST_F(DialogNotePostersTest, TheCrafterAndResearcherActionsTakeTheFirstPlaceableOfTheirKind)
{
    place("crafter");
    place("research");
    run("showGoonCrafterModal", {"crafter"});
    run("showGoonCrafterModal", {"crafter", "brute"});
    run("showGoonResearcherModal", {"research"});
    run("showGoonResearcherModal", {"research", "brute"});
    EXPECT_EQ(notes.take(),
              (Notes{"crafter:crafter/", "crafter:crafter/brute", "research:research/", "research:research/brute"}));

    run("showGoonCrafterModal", {"research", "brute"});
    run("showGoonResearcherModal", {"crafter"});
    run("showGoonCrafterModal", {"ghost"});
    run("showGoonResearcherModal", {""});
    EXPECT_EQ(notes.take(), Notes{}) << "another kind, or nothing of that id";
}

TEST_F(DialogNotePostersTest, ShowChestEarnedFindsTheLabItsChestNames)
{
    place("lab");
    run("showChestEarned", {"gold"});
    EXPECT_EQ(notes.take(), Notes{}) << "no lab of its id on the campus";
    place("bigLab");
    place("bigLab");
    run("showChestEarned", {"gold"});
    EXPECT_EQ(notes.take(), Notes{"chest:gold@bigLab#0"});
    run("showChestEarned", {"stray"});
    run("showChestEarned", {"ghost"});
    EXPECT_EQ(notes.take(), Notes{}) << "a lab id nothing has, and an unknown chest";
}

TEST_F(DialogNotePostersTest, TheBossActionsPostOnlyForABossInTheirTierStates)
{
    auto* boss = dynamic_cast<BossCharacter*>(campus->addCharacter("boss"));
    ASSERT_NE(boss, nullptr);
    campus->addCharacter("walker");
    const std::shared_ptr<Squatter> guard = campus->spawnSquatter("guard", false, nullptr);
    ASSERT_NE(guard, nullptr);
    boss->posse().push_back(guard);

    for (int state = 0; state <= 4; ++state) {
        SCOPED_TRACE(state);
        boss->setTierState(state);
        run("showBossCooldownModal", {"boss"});
        run("showBossTier", {"boss", "2"});
        Notes expected;
        if (state == 2 || state == 4) expected.push_back("cooldown:boss");
        if (state == 1) expected.push_back("boss:boss");
        EXPECT_EQ(notes.take(), expected);
    }

    run("showBossCooldownModal", {"walker"});
    run("showBossCooldownModal", {"ghost"});
    run("showBossTier", {"walker", "2"});
    run("showBossTier", {"boss"});
    run("showBossTier", {"boss", "2", "y"});
    EXPECT_EQ(notes.take(), Notes{}) << "not a boss, not on the campus, or a wrong piece count";

    boss->setTierState(1);
    EXPECT_EQ(TestSupport::failure([] { run("showBossTier", {"boss", "x"}); }), "Invalid conversion from 'x'");
    guard->dismiss();
    run("showBossTier", {"boss", "2"});
    run("showBossTier", {"boss", ""});
    EXPECT_EQ(notes.take(), (Notes{"battle:boss/2", "battle:boss/-1"})) << "no posse guard left: the tier's battle";
}

TEST_F(DialogNotePostersTest, TheHeroActionsPostTheHeroOfTheirIdOrNothing)
{
    campus->addCharacter("walker");
    run("goToCharacterUpgrade", {"hero"});
    EXPECT_EQ(notes.take(), Notes{}) << "the hero is not on the campus";
    campus->addCharacter("hero");
    run("showHeroManagment", {"hero"});
    run("goToCharacterUpgrade", {"hero"});
    EXPECT_EQ(notes.take(), (Notes{"hero:hero", "hero:hero"}));

    run("showHeroManagment", {"ghost"});
    run("goToCharacterUpgrade", {"walker"});
    run("goToCharacterUpgrade", {"ghost"});
    EXPECT_EQ(notes.take(), Notes{}) << "no hero of the id, a hero without combatant, an unknown hero";
}

TEST_F(DialogNotePostersTest, TapsOnBuiltCraftersResearchBuildingsAndComplexesAskForTheirScreens)
{
    for (const char* id : {"crafter", "research", "complex"}) place(id, false)->onSelected(true);
    EXPECT_EQ(notes.take(), Notes{}) << "under construction: the building's own tap";
    for (const char* id : {"crafter", "research", "complex"}) place(id)->onSelected(true);
    EXPECT_EQ(notes.take(), (Notes{"crafter:crafter/", "research:research/", "complex:complex"}));
}

TEST_F(DialogNotePostersTest, WithoutALocalPlayerTheActionsPostNothing)
{
    place("crafter");
    place("csi");
    Player::setCurrentPlayer(nullptr);
    run("showGoonCrafterModal", {"crafter"});
    run("goToInvestigation", {"csi", ""});
    run("showHeroManagment", {"hero"});
    run("showChestEarned", {"gold"});
    EXPECT_EQ(notes.take(), Notes{});
}

TEST(ShopDrawerNotesTest, ALoadedDrawerRebuildsOnAnEndedEventAndAnAcknowledgedGoal)
{
    auto& nc = Notif::NC<Notif::Generic>::instance();
    ZOShopDrawerController drawer(nullptr, nullptr, nullptr);
    nc.post(EventEndedNote{"fest"});
    nc.post(GoalAcknowledgedNote{nullptr});
    EXPECT_EQ(drawer.categoryRebuilds(), 0) << "its view never loaded";

    drawer.onViewLoaded();
    nc.post(EventEndedNote{"fest"});
    nc.post(GoalAcknowledgedNote{nullptr});
    EXPECT_EQ(drawer.categoryRebuilds(), 2);

    {
        ZOShopDrawerController gone(nullptr, nullptr, nullptr);
        gone.onViewLoaded();
    }
    nc.post(EventEndedNote{"fest"});
    EXPECT_EQ(drawer.categoryRebuilds(), 3) << "a drawer that is gone is not told";
}

}  // namespace
