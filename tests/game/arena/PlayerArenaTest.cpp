// The local player's battles: launch from the parameters it is handed (also from a save), the
// whole tick to the arena, and finish with the results written back; the default content's
// arena shown by a real play area on the headless context and fought from launch to finish,
// every cue of the runner answered by the arena itself, and drawn; and the game object's own
// launch, from the arena's play area and HUD back to the campus.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <map>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include "ArenaFixture.h"
#include "../core/GameFixture.h"
#include "GameNotes.h"
#include "model/PlayerLevelManager.h"
#include "HudController.h"
#include "ZOPlayArea.h"
#include "ZOGame.h"
#include "core/ConfigurationSet.h"
#include "core/EngineServices.h"
#include "core/ScaledScene.h"
#include "view/ScreenScale.h"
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
#include "CameraManager.h"
#include "Camera/CombatCamera.h"
#include "combat/CombatArenaEvents.h"
#include "combat/CombatAntActor.h"
#include "combat/CombatCoordinatedAnimation.h"
#include "combat/CombatRunnerTurn.h"
#include "common/Scene/IsoMath.h"
#include "renderer/Renderer.h"
#include "view/Model3D.h"
#include "combat/CombatLaunchParams.h"
#include "combat/CombatLoadingVC.h"
#include "common/Base64.h"
#include "core/BinaryConfiguration.h"
#include "support/BsonFromJson.h"
#include "support/FileText.h"
#include "view/Model3DConfigFactory.h"
#include "view/CharAnimSequenceFactory.h"
#include "view/MaterialFactory.h"
#include "view/ShaderFactory.h"
#include "view/TexAnimFactory.h"
#include "view/TextureConfigFactory.h"
#include "deco/Animation3DFactory.h"
#include "deco/AnimTransitionFactory.h"
#include "view/AugmentedNode.h"
#include "view/ProgressLinear.h"
#include "view/View.h"
#include "support/FailureText.h"

using namespace Vrn;
using namespace Vrn::Combat;

namespace {

using arenatest::centre;

// The runner's side of the battle: each cue it waits on and the note that answers it, and the
// faults of that exchange (a cue repeated before its answer, an answer nobody waited for).
class Conversation : public Lifetime {
public:
    Conversation()
    {
        pair<Event::ShowDialog, CombatUI::DialogEnded>("ShowDialog");
        pair<Event::ArenaIntro, CombatAnimation::ArenaIntroEnded>("ArenaIntro");
        pair<Event::PlayerIntro, CombatAnimation::PlayerIntroEnded>("PlayerIntro");
        pair<Event::EnemyIntro, CombatAnimation::EnemyIntroEnded>("EnemyIntro");
        pair<Event::Attack, CombatAnimation::AttackEnded>("Attack");
        pair<Event::Flinch, CombatAnimation::FlinchEnded>("Flinch");
        pair<Event::CombatantsDefeated, CombatAnimation::CombatantsDefeatedEnded>("CombatantsDefeated");
        pair<Event::Sleep, CombatUI::SleepEnded>("Sleep");
        pair<Event::ArenaOutro, CombatAnimation::ArenaOutroEnded>("ArenaOutro");
        pair<CombatUI::DamagesDelay, CombatUI::DamagesDelayComplete>("DamagesDelay");
        centre().subscribe<Event::Exit>(LifetimeCallback<void()>([](Conversation& self) { ++self.exits; }, *this));
    }
    ~Conversation() { centre().unsubscribe(this); }

    // Called between frames: an answer may come inside its cue's delivery before this hears the
    // cue, but by the end of the delivery the cue must have come.
    void settle()
    {
        for (auto& [kind, count] : m_open)
            if (count < 0) {
                faults.push_back(kind + " answered without a waiting cue");
                count = 0;
            }
    }
    bool answered(const std::string& kind) { return cues[kind] > 0 && m_open[kind] == 0; }
    // Cues still waiting for their answer.
    std::vector<std::string> unanswered() const
    {
        std::vector<std::string> open;
        for (const auto& [kind, count] : m_open)
            if (count != 0) open.push_back(kind);
        return open;
    }
    std::map<std::string, int> cues;
    std::vector<std::string> faults;
    int exits = 0;

private:
    template <class Cue, class Answer>
    void pair(const std::string& kind)
    {
        centre().subscribe<Cue>(LifetimeCallback<void()>(
            [kind](Conversation& self) {
                if (++self.m_open[kind] > 1) self.faults.push_back(kind + " cued again before its answer");
                ++self.cues[kind];
            },
            *this));
        centre().subscribe<Answer>(LifetimeCallback<void()>(
            [kind](Conversation& self) {
                if (--self.m_open[kind] < -1) self.faults.push_back(kind + " answered twice");
            },
            *this));
    }
    std::map<std::string, int> m_open;
};

class PlayerArenaTest : public arenatest::ArenaFixture {
protected:
    bool shippedContent = false;
    void TearDown() override
    {
        if (area) {
            if (area->getCombatCamera()) CameraManager::instance().popCamera(area->getCombatCamera());
            area->detachFromParentWithCleanup(true);
        }
        if (standInGame) game.area = nullptr;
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
        CharAnimSequenceFactory::instance().reload();
        Animation3DFactory::instance().reload();
        TextureConfigFactory::instance().reload();
        ShaderFactory::instance().reload();
        MaterialFactory::instance().reload();
        TexAnimFactory::instance().reload();
        AnimTransitionFactory::instance().reload();
        reloadProgressionTables();
    }

    // The default arena handed to the player for the hero and launched at its next tick; the
    // combat camera is the camera manager's.
    void launchDefaultArenaThroughThePlayer()
    {
        Player::setCurrentPlayer(player);
        Combat::setCameraSource([](int32_t flag) { return CameraManager::instance().cameraForIndex(flag); });
        player->setCombatLaunchParams(std::make_unique<CombatLaunchParams>(
            CombatLaunchParams::Placements{{"hero", "player_front"}}, "arena_quad", 0x1234u, true));
        player->passTime(0.016);
    }
    // That launch with the game's part done here: the arena shows in a real play area in the
    // running scene.
    void launchDefaultArena()
    {
        launchDefaultArenaThroughThePlayer();
        ASSERT_TRUE(player->hasArenaSpace());
        auto shown = std::make_unique<ArenaPlayArea>(&player->arenaSpace(), 2);
        ASSERT_TRUE(shown->init());
        scene->attachChild(shown.get());
        area = std::move(shown);
        game.area = area.get();
        // Scene actions at normal speed, whatever battle speed an earlier battle chose.
        director->getScheduler()->setTimeScale(1.0f);
    }

    // Frames of the game until the condition holds (false after the seconds): the player's tick,
    // then the scene's, with the wall clock following.
    bool playUntil(const std::function<bool()>& done, float seconds)
    {
        constexpr float kFrame = 0.05f;
        for (float played = 0.0f; played < seconds; played += kFrame) {
            player->passTime(kFrame);
            if (done()) return true;
            tick(kFrame);
            if (done()) return true;
            m_clock += kFrame;
            for (; m_clock >= 1.0f; m_clock -= 1.0f) ++now;
        }
        return done();
    }

    void drawScene()
    {
        renderer->clear();
        scene->renderScene(renderer);
        renderer->clean();
    }
    // The surface pixel under a world point, as the combat camera sees it.
    std::vector<uint8_t> pixelAt(const sg::Vec3& world)
    {
        const sg::Vec2 at = worldToScreen(world, area->getCombatCamera());
        return pixel(int(at.x), int(at.y));
    }
    static int distance(const std::vector<uint8_t>& a, const std::vector<uint8_t>& b)
    {
        int sum = 0;
        for (size_t i = 0; i < 3; ++i) sum += std::abs(int(a[i]) - int(b[i]));
        return sum;
    }
    Model3D* spriteOf(const Ant& combatant)
    {
        return dynamic_cast<Model3D*>(area->findNodeForEntity(combatant.getActor().get(), false));
    }
    static sg::Vec3 middleOf(Model3D& sprite)
    {
        const sg::AABB& box = sprite.currentBounds(true);
        return (box.min + box.max) * 0.5f;
    }

    float m_clock = 0.0f;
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
    loadShippedContent(R"("persistPlayerDamage": true, "persistEnemyDamage": true, )");
    const viewtest::ContentErrors errors;
    Conversation conversation;
    launchDefaultArena();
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
    ASSERT_TRUE(area->isInitialized());
    EXPECT_EQ(area->gridMarkers().size(), 4u) << "every position of both teams";

    const int64_t started = now;
    ASSERT_TRUE(playUntil([&] { conversation.settle(); return conversation.exits > 0; }, 300.0f))
        << "stuck with " << ::testing::PrintToString(conversation.unanswered()) << " open";
    EXPECT_EQ(conversation.exits, 1);
    EXPECT_TRUE(conversation.faults.empty()) << ::testing::PrintToString(conversation.faults);
    EXPECT_TRUE(conversation.unanswered().empty()) << ::testing::PrintToString(conversation.unanswered());
    for (const char* once : {"ArenaIntro", "PlayerIntro", "EnemyIntro", "ArenaOutro"})
        EXPECT_EQ(conversation.cues[once], 1) << once;
    EXPECT_EQ(conversation.cues["ShowDialog"], 2) << "the intro's and the outcome's";
    EXPECT_GE(conversation.cues["Attack"], 1);
    EXPECT_GE(conversation.cues["CombatantsDefeated"], 1);

    const ArenaSpace::Results results = arena.getResults();
    ASSERT_TRUE(results.isValid());
    EXPECT_EQ(results.durationSeconds, float(now - started));
    ASSERT_EQ(results.healthPercentById.count("hero"), 1u);
    int64_t dealt = 0;
    for (const auto& [enemy, damage] : results.damageTakenById) dealt += damage > 0 ? damage : 0;

    // The battle finishes itself at the scheduler's next update: campus play area and HUD back.
    EXPECT_TRUE(player->hasArenaSpace()) << "never inside the exit's delivery";
    EXPECT_EQ(game.playAreaSwitches, 0);
    tick(0.016f);
    EXPECT_FALSE(player->hasArenaSpace());
    EXPECT_FALSE(player->isInBattle());
    EXPECT_EQ(game.playAreaSwitches, 1);
    EXPECT_EQ(game.switchedFor, player.get());
    EXPECT_EQ(game.hudsCreated, 1);
    ProgressionCombatant& hero = *player->combatantCollection().getCombatant("hero");
    EXPECT_EQ(hero.missingHealth(), 100 - results.healthPercentById.at("hero")) << "health written back";
    EXPECT_EQ(player->combatDamageDealtTo("goon"), dealt);
    for (const char* format : {"Missing Model3DConfig '%s'", "Missing CharAnimSequence '%s'", "Model3DConfig '%s' is no lods",
                               "Failed to get camera bone curve. [name=%s]", "Unable to create Animation3D for %s",
                               "Failed to download file '%s', response = %s"})
        EXPECT_EQ(errors.count(format), 0) << format;
}

TEST_F(PlayerArenaTest, TheDefaultArenaIsDrawnAndACombatantBetweenCameraAndAttackerFadesForTheAttack)
{
    loadShippedContent({});
    Conversation conversation;
    launchDefaultArena();
    ArenaSpace& arena = player->arenaSpace();
    ASSERT_TRUE(downloadUntil([&] { return !arena.isLoading(); }));
    ASSERT_TRUE(playUntil([&] {
        conversation.settle();
        return conversation.answered("EnemyIntro");
    }, 30.0f));

    // Both teams stand on the ground, seen by the tactical view.
    std::vector<Ant*> combatants;
    arena.runner()->forEachCombatant([&](Ant& combatant) { combatants.push_back(&combatant); });
    ASSERT_EQ(combatants.size(), 3u);
    // Every model read, and the sprites at their actors' places.
    ASSERT_TRUE(waitFor([&] {
        for (Ant* combatant : combatants)
            if (spriteOf(*combatant)->loadState() != Model3D::Loaded) return false;
        return true;
    }));
    area->updateActorSprites();
    centre().post(Event::TacticalView{});
    drawScene();
    const std::vector<uint8_t> ground = pixelAt(sg::Vec3(0.0f, 0.0f, 300.0f));
    EXPECT_GT(distance(ground, {0, 0, 0}), 30) << "the environment shows";
    for (Ant* combatant : combatants) {
        Model3D& sprite = *spriteOf(*combatant);
        const std::vector<uint8_t> shown = pixelAt(middleOf(sprite));
        sprite.setVisible(false);
        drawScene();
        const std::vector<uint8_t> without = pixelAt(middleOf(sprite));
        sprite.setVisible(true);
        drawScene();
        const sg::Vec2 at = worldToScreen(middleOf(sprite), area->getCombatCamera());
        EXPECT_GT(distance(shown, without), 30) << combatant->getId() << " shows";
    }

    // The first attack: the track puts the camera behind the attacker's foes.
    ASSERT_TRUE(playUntil([&] { return arena.activeAnimation() && arena.activeAnimation()->getName().find("attack_") != std::string::npos; },
                          30.0f));
    const Ant& attacker = *arena.runner()->activeTurnOrNone()->combatant;
    // The runner no longer hears: the camera stays where the attack put it once it ends.
    centre().unsubscribe(arena.runner());
    Model3D& attackerSprite = *spriteOf(attacker);
    std::vector<Model3D*> between;
    for (Ant* combatant : combatants)
        if (combatant->getTeam() != attacker.getTeam()) between.push_back(spriteOf(*combatant));
    drawScene();
    const sg::Vec3 aim = middleOf(attackerSprite);
    const std::vector<uint8_t> covered = pixelAt(aim);
    // The attacker as it would show with nothing in front of it.
    const auto unobstructed = [&] {
        for (Model3D* sprite : between) sprite->setVisible(false);
        drawScene();
        std::vector<uint8_t> seen = pixelAt(middleOf(attackerSprite));
        for (Model3D* sprite : between) sprite->setVisible(true);
        drawScene();
        return seen;
    };
    EXPECT_GT(distance(covered, unobstructed()), 30) << "a foe covers the attacker";

    playUntil([] { return false; }, 0.6f);
    ASSERT_NE(arena.activeAnimation(), nullptr) << "still attacking";
    drawScene();
    const std::vector<uint8_t> faded = pixelAt(middleOf(attackerSprite));
    EXPECT_LE(distance(faded, unobstructed()), 6) << "the covering foes faded out";
    bool anyFaded = false;
    for (Model3D* sprite : between) anyFaded = anyFaded || sprite->getOpacity() == 0;
    EXPECT_TRUE(anyFaded);

    ASSERT_TRUE(playUntil([&] { return !arena.activeAnimation(); }, 10.0f));
    for (Model3D* sprite : between) EXPECT_EQ(sprite->getOpacity(), 255) << "restored after the attack";
    drawScene();
    EXPECT_GT(distance(pixelAt(middleOf(attackerSprite)), unobstructed()), 30) << "covered again";
}

// The game object's own launch: no stand-in game, the player's tick brings the battle up.
class GameArenaLaunchTest : public PlayerArenaTest {
protected:
    GameArenaLaunchTest()
    {
        standInGame.reset();
        // The process-wide settings the game object makes are the stage's again.
        const int mergeMode = ConfigurationSet::getInstance().getMergeMode();
        const int viewMode = View::getGlobalMode();
        const int assetScale = ScreenScale::getMaxAssetScale();
        ZODeployment::setSource(TestSupport::testDeployment);
        zoGame = std::make_unique<ZOGame>();
        ConfigurationSet::getInstance().setMergeMode(mergeMode);
        View::setGlobalMode(viewMode);
        ScreenScale::setMaxAssetScale(assetScale);
        // The player's wallet holds the game's currencies.
        zoGame->registerCurrencyTypes();
    }
    void SetUp() override
    {
        PlayerArenaTest::SetUp();
        m_savedRoot = engineServices().setRootViewController;
        engineServices().setRootViewController = [this](std::shared_ptr<ViewController> root) { roots.push_back(root); };
        // The game's scene runs: the actions of what the game attaches to it play.
        if (!EngineController::getInstance().getScene()) EngineController::getInstance().createFirstScene();
        EngineController::getInstance().getScene()->onEnterScene();
        centre().subscribe<GameLayerChangedNote>(LifetimeCallback<void()>(
            [](GameArenaLaunchTest& self) {
                auto* arenaArea = dynamic_cast<ArenaPlayArea*>(self.zoGame->hasPlayArea() ? self.zoGame->getPlayArea() : nullptr);
                if (!arenaArea) self.layerNotes.push_back("campus");
                else self.layerNotes.push_back(arenaArea->getArenaSpace()->runner() ? "arena, set up" : "arena");
            },
            *this));
    }
    void TearDown() override
    {
        centre().unsubscribe(this);
        zoGame->detachPlayArea();
        zoGame.reset();
        EngineController::getInstance().getScene()->onExitScene();
        engineServices().setRootViewController = m_savedRoot;
        PlayerArenaTest::TearDown();
    }

    std::unique_ptr<ZOGame> zoGame;
    std::vector<std::shared_ptr<ViewController>> roots;
    // Per note: the game's play area when the game layer changed, and whether its battle was set up.
    std::vector<std::string> layerNotes;

private:
    std::function<void(std::shared_ptr<ViewController>)> m_savedRoot;
};

TEST_F(GameArenaLaunchTest, TheGameShowsTheBattleInTheArenaPlayAreaUnderItsHud)
{
    loadScripted();
    Player::setCurrentPlayer(player);
    player->setCombatLaunchParams(std::make_unique<CombatLaunchParams>("arena"));
    player->passTime(0.016);
    ASSERT_TRUE(player->hasArenaSpace());
    ArenaSpace& arena = player->arenaSpace();

    ASSERT_TRUE(zoGame->hasPlayArea());
    auto* shown = dynamic_cast<ArenaPlayArea*>(zoGame->getPlayArea());
    ASSERT_NE(shown, nullptr) << "the arena's play area is the game's";
    EXPECT_EQ(shown->getArenaSpace(), &arena);
    EXPECT_EQ(shown->getParentNode(), static_cast<sg::Node*>(EngineController::getInstance().getScene()));
    EXPECT_EQ(shown->getCameraMask(), ArenaPlayArea::kCameraIndex);
    ASSERT_EQ(roots.size(), 1u);
    EXPECT_EQ(roots[0]->getName(), "ArenaHud");
    EXPECT_NE(arena.runner(), nullptr) << "the battle was set up";
    EXPECT_NE(manager().getViewControllerOfType<LoadingVC>(), nullptr);
    EXPECT_EQ(layerNotes, std::vector<std::string>{"arena, set up"}) << "one note, after the set-up";
}

TEST_F(GameArenaLaunchTest, TheDefaultArenaLaunchedThroughThePlayerEndsBackOnTheCampus)
{
    loadShippedContent({});
    // The game's HUD fills its portraits and tooltips from the shipped layouts.
    const std::filesystem::path resources = std::filesystem::path(std::getenv("KESTRIN_SOURCE_DIR")) / "resources";
    serveLayout("arena_test_portrait.json", TestSupport::readFileText(resources / "tvk2p0_combat_hud_portrait.json"));
    serveLayout("arena_test_tooltip.json", TestSupport::readFileText(resources / "tvk2p0_combat_life_tooltip.json"));
    serveLayout("arena_test_tooltip_text.json",
                TestSupport::readFileText(resources / "tvk2p0_combat_life_tooltip_text.json"));
    // The campus camera besides the battle's.
    TestSupport::setSection("CameraInfo", R"([{"id": "mainCam", "class": "ArcBall"}, {"id": "v2_combatCam", "class": "CutScene", "fov": 30},
        {"id": "v2_tacticalCam", "class": "CutScene", "fov": 45, "nearPlane": 5, "farPlane": 9000}])");
    CameraManager::instance().reload();
    // A player with a campus to come back to, and the hero to fight with.
    PlayerLevelManager::getInstance().buildLevels(JsonArray(R"([{"level": 1, "xp": 0}, {"level": 2, "xp": 10}])"),
                                                  JsonArray("[]"));
    KestrinMessages::Player document;
    document.set_level(1);
    document.MutableExtension(KestrinMessages::zo_player)->add_campuses()->set_map_id("default");
    player->loadValues(document);
    ASSERT_NE(player->currentCampusOrNull(), nullptr);
    Conversation conversation;
    launchDefaultArenaThroughThePlayer();
    ASSERT_TRUE(player->hasArenaSpace());
    director->getScheduler()->setTimeScale(1.0f);
    ArenaSpace& arena = player->arenaSpace();
    auto* shown = dynamic_cast<ArenaPlayArea*>(zoGame->getPlayArea());
    ASSERT_NE(shown, nullptr);

    ASSERT_TRUE(downloadUntil([&] { return !arena.isLoading(); }));
    EXPECT_TRUE(shown->isInitialized()) << "the game's play area took the battle";
    ASSERT_TRUE(playUntil([&] { conversation.settle(); return conversation.exits > 0; }, 300.0f))
        << "stuck with " << ::testing::PrintToString(conversation.unanswered()) << " open";
    EXPECT_TRUE(conversation.faults.empty()) << ::testing::PrintToString(conversation.faults);

    tick(0.016f);
    EXPECT_FALSE(player->hasArenaSpace());
    EXPECT_FALSE(player->isInBattle());
    ASSERT_TRUE(zoGame->hasPlayArea());
    EXPECT_NE(dynamic_cast<ZOPlayArea*>(zoGame->getPlayArea()), nullptr) << "the campus is shown again";
    ASSERT_EQ(roots.size(), 2u);
    EXPECT_EQ(roots[0]->getName(), "ArenaHud");
    EXPECT_NE(std::dynamic_pointer_cast<HudController>(roots[1]), nullptr) << "the campus HUD is back";
    EXPECT_EQ(layerNotes, (std::vector<std::string>{"arena, set up", "campus"})) << "the launch's note, then the return's";
}

}  // namespace
