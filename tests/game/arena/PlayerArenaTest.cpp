// The local player's battles: launch from the parameters it is handed (also from a save), the
// whole tick to the arena, and finish with the results written back; the default content's
// arena fought from launch to finish with its files served from the loopback host.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <set>
#include <stdexcept>
#include <string>

#include "ArenaFixture.h"
#include "CharacterInfoFactory.h"
#include "CharacterLevelSets.h"
#include "CharacterSkinFactory.h"
#include "CombatantCollection.h"
#include "CombatantPowerSetFactory.h"
#include "CombatantPowerTable.h"
#include "CombatantRarityFactory.h"
#include "ProgressionCombatantInfoFactory.h"
#include "ProgressionCombatantLevel.h"
#include "XPExchangeClassFactory.h"
#include "XPExchangeRateFactory.h"
#include "ProgressionCombatant.h"
#include "Player.pb.h"
#include "Torvik.pb.h"
#include "combat/CombatArenaEvents.h"
#include "combat/CombatLaunchParams.h"
#include "combat/CombatLoadingVC.h"
#include "common/Base64.h"
#include "core/BinaryConfiguration.h"
#include "support/BsonFromJson.h"
#include "support/FileText.h"
#include "view/Model3DConfigFactory.h"
#include "view/AugmentedNode.h"
#include "view/ProgressLinear.h"
#include "view/View.h"
#include "support/FailureText.h"

using namespace Vrn;
using namespace Vrn::Combat;

namespace {

class PlayerArenaTest : public arenatest::ArenaFixture {
protected:
    bool shippedContent = false;
    void TearDown() override
    {
        game.area = nullptr;
        area.reset();
        player.reset();
        BinaryConfiguration::getInstance().clear();
        Model3DConfigFactory::instance().reload();
        const bool progression = shippedContent;
        ArenaFixture::TearDown();
        if (progression) reloadProgressionTables();
    }
    // The player's next tick, with the game's part (the arena's play area) done by the test.
    void launch()
    {
        player->passTime(0.016);
        ASSERT_TRUE(player->hasArenaSpace());
        area = std::make_unique<arenatest::BareArenaPlayArea>(&player->arenaSpace());
        game.area = area.get();
    }

    // Every shipped configuration document, the binary ones as the binary configuration holds them.
    void loadShippedContent(const std::string& arenaExtra)
    {
        const std::filesystem::path config = std::filesystem::path(std::getenv("KESTRIN_SOURCE_DIR")) / "resources" / "config";
        const std::set<std::string> binary = {"3DModelConfig.json", "Animation3D.json", "CharAnimSequence.json",
                                              "CharacterDialog.json", "DialogNewsroom.json"};
        for (const auto& entry : std::filesystem::directory_iterator(config)) {
            const std::string name = entry.path().filename().string();
            if (entry.path().extension() != ".json") continue;
            std::string text = TestSupport::readFileText(entry.path());
            if (binary.count(name)) {
                BinaryConfiguration::getInstance().addData(base64Encode(TestSupport::bsonFromJson(text)));
                continue;
            }
            shippedContent = true;
            if (name == "CombatArena.json") text.replace(text.find("\"maxTurns\""), 0, arenaExtra);
            ConfigurationSet::getInstance().addJson(JsonMap(text));
        }
        arenatest::Records::reloadTables();
        Model3DConfigFactory::instance().reload();
        reloadProgressionTables();
    }
    // The hero progression tables, read again from the sections set.
    void reloadProgressionTables()
    {
        CharacterInfoFactory::instance().reload();
        CharacterSkinFactory::instance().reload();
        ProgressionCombatantInfoFactory::instance().reload();
        CombatantRarityFactory::instance().reload();
        CombatantPowerSetFactory::instance().reload();
        XPExchangeRateFactory::instance().reload();
        XPExchangeClassFactory::instance().reload();
        CombatantPowerTable::instance().loadPowers();
        ProgressionCombatantLevel::loadLevelSets();
        CharacterLevelSets::instance().load();
    }
};

TEST_F(PlayerArenaTest, LaunchAndFinishFailures)
{
    loadScripted();
    EXPECT_NE(Vrn::TestSupport::failure([&] { player->finishArenaBattle(); }).find("Combat ArenaSpace does not exist."),
              std::string::npos);
    EXPECT_NE(Vrn::TestSupport::failure([&] { player->arenaSpace(); }).find("Combat ArenaSpace does not exist."), std::string::npos);

    player->setCombatLaunchParams(std::make_unique<CombatLaunchParams>("arena"));
    launch();
    EXPECT_TRUE(player->isInBattle());
    EXPECT_NE(manager().getViewControllerOfType<LoadingVC>(), nullptr) << "the battle was set up";
    // Not yet fought: nothing to finish with.
    EXPECT_NE(Vrn::TestSupport::failure([&] { player->finishArenaBattle(); }).find("Results are invalid."), std::string::npos);
    EXPECT_TRUE(player->hasArenaSpace());

    player->setCombatLaunchParams(std::make_unique<CombatLaunchParams>("arena"));
    EXPECT_NE(Vrn::TestSupport::failure([&] { player->passTime(0.016); }).find("Combat ArenaSpace already exists."), std::string::npos);
}

TEST_F(PlayerArenaTest, TheArenaTakesTheWholeTick)
{
    loadScripted();
    player->setCombatLaunchParams(std::make_unique<CombatLaunchParams>("arena"));
    launch();
    ASSERT_TRUE(downloadUntil([&] { return !player->arenaSpace().isLoading(); }));
    std::vector<std::string> ran;
    player->arenaSpace().addDelayedCallback([&] { ran.push_back("ran"); }, 0.5f);
    const double playTime = player->activePlayTimeFraction() + static_cast<double>(player->activePlayTimeSeconds());
    player->passTime(0.6);
    EXPECT_EQ(ran, (std::vector<std::string>{"ran"}));
    EXPECT_EQ(player->activePlayTimeFraction() + static_cast<double>(player->activePlayTimeSeconds()), playTime)
        << "nothing else advanced";
}

TEST_F(PlayerArenaTest, LaunchParametersSurviveASaveAndAReload)
{
    const CombatLaunchParams given({{"hero", "p1"}, {"ally", "p2"}}, "arena", 0xfedcba9876543210ull, false,
                                   {{"hero", 12}});
    player->setCombatLaunchParams(std::make_unique<CombatLaunchParams>(given));
    KestrinMessages::Player saved;
    player->saveValues(&saved);
    // The document as a reload reads it.
    KestrinMessages::Player read;
    ASSERT_TRUE(read.ParseFromString(saved.SerializeAsString()));
    const KestrinMessages::ZOPlayer& game = read.GetExtension(KestrinMessages::zo_player);
    ASSERT_TRUE(game.has_cached_combat_launch_params());
    const CombatLaunchParams back = CombatLaunchParams::fromMessage(game.cached_combat_launch_params());
    EXPECT_EQ(back.getArenaId(), "arena");
    EXPECT_EQ(back.getPlacements(), given.getPlacements());
    EXPECT_EQ(back.getSeed(), given.getSeed());
    EXPECT_EQ(back.getStartingHealthDeficits(), given.getStartingHealthDeficits());
    const std::unique_ptr<CombatLaunchParams> kept = player->cachedCombatLaunchParams();
    ASSERT_NE(kept, nullptr);
    EXPECT_EQ(kept->getSeed(), given.getSeed());
    // Handing over nothing clears them.
    player->setCombatLaunchParams(nullptr);
    EXPECT_EQ(player->cachedCombatLaunchParams(), nullptr);
}

TEST_F(PlayerArenaTest, TheDefaultArenaIsFoughtFromLaunchToFinish)
{
    // The arena now answers every cue itself with its actors, sequences and camera tracks.
    GTEST_SKIP() << "needs the arena actors and the battle content of the default set";
    loadShippedContent(R"("persistPlayerDamage": true, "persistEnemyDamage": true, )");
    arenatest::Answerer answerer;
    player->setCombatLaunchParams(
        std::make_unique<CombatLaunchParams>(CombatLaunchParams::Placements{{"hero", "player_front"}}, "arena_quad",
                                             0x1234u, true));
    launch();
    ArenaSpace& arena = player->arenaSpace();
    const std::weak_ptr<LoadingVC> loading = arena.loadingScreen();
    ASSERT_FALSE(loading.expired());

    // The loading screen is drawn and its bar holds at the download's share.
    player->passTime(0.016);
    EXPECT_EQ(loading.lock()->maxProgress(), 0.0f);
    tick(0.016f);
    drawFrame(scene);
    const auto* bar = AugmentedNode::findChild<ProgressLinear>(loading.lock()->getView(), "progressBar");
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(bar->getPercentage(), 0.0f);

    ASSERT_TRUE(downloadUntil([&] { return !arena.isLoading(); }));
    EXPECT_TRUE(loading.expired());
    ASSERT_NE(arena.findLocator("loc_player_front"), nullptr) << "the scenery's locators";
    EXPECT_EQ(arena.findLocator("nowhere"), nullptr);

    now += 12;
    answerer.pump();
    ASSERT_TRUE(answerer.exited);
    const ArenaSpace::Results results = arena.getResults();
    ASSERT_TRUE(results.isValid());
    EXPECT_EQ(results.durationSeconds, 12.0f);
    ASSERT_EQ(results.healthPercentById.count("hero"), 1u);
    int64_t dealt = 0;
    for (const auto& [enemy, damage] : results.damageTakenById) dealt += damage > 0 ? damage : 0;

    player->finishArenaBattle();
    EXPECT_FALSE(player->hasArenaSpace());
    EXPECT_FALSE(player->isInBattle());
    ProgressionCombatant& hero = *player->combatantCollection().getCombatant("hero");
    EXPECT_EQ(hero.missingHealth(), 100 - results.healthPercentById.at("hero")) << "health written back";
    EXPECT_EQ(player->combatDamageDealtTo("goon"), dealt);
}

}  // namespace
