// Characters on the campus: re-created by id and filed by class, spawned with each of their three
// arrivals (each counting "characterSpawned" once), the unlock's analytics and early access, and
// goons.

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "BossCharacter.h"
#include "BossGoonSquatter.h"
#include "Campus.h"
#include "CampusWalks.h"
#include "Character.h"
#include "CharacterEarlyUnlockInfoFactory.h"
#include "CharacterInfo.h"
#include "CharacterInfoFactory.h"
#include "CharacterLevelProgress.h"
#include "CharacterLevelSets.h"
#include "CharacterSkinFactory.h"
#include "CharacterSpawnCallbacks.h"
#include "CharacterSpawnNotes.h"
#include "CharacterSpawnRequest.h"
#include "DialogNotes.h"
#include "GoonCharacter.h"
#include "HangoutsManager.h"
#include "PlaceableInfoFactory.h"
#include "Player.pb.h"
#include "VisitingCharacter.h"
#include "ZOPlaceable.h"
#include "ZOFloorPlan.h"
#include "ZOPlaceableManager.h"
#include "ZOPlayer.h"
#include "common/JsonMap.h"
#include "common/Notif/NC.h"
#include "core/ConfigurationSet.h"
#include "deco/Actor.h"
#include "deco/AnimatorInterface.h"
#include "deco/DecoGameInterface.h"
#include "deco/FloorPlan.h"
#include "deco/BehaviorTestSupport.h"
#include "deco/Placeable.h"
#include "model/GoalProgressManager.h"
#include "model/ModelFixtures.h"
#include "model/PlayerLevelManager.h"
#include "GameLogicParameters.h"
#include "support/FailureText.h"

namespace CampusTest {
namespace {

using namespace Vrn;

struct CharactersTestGame : ModelTest::BasicTestGame<DecoGameInterface> {
    TooltipFactory* getTooltipFactory() override { return nullptr; }
    DecoPlayArea* createPlayArea(std::shared_ptr<Player>) override { return nullptr; }
    bool hasPlayArea() override { return false; }
};

using ModelTest::RecordingGoals;

// hero: arrives where it stands; walker: walks in; star: premium, with a cut-scene and a spawned
// dialogue; shy: does not want to be selected; npc; the other kinds, one each.
constexpr const char* kCharacters = R"([
    {"characterId": "hero", "class": "Character", "defaultSkinId": "s", "spawnPosition": [5, 5],
     "lockedPosition": [5, 5], "spawnDirection": [0, -1], "briberyId": "bribeHero"},
    {"characterId": "walker", "class": "Character", "defaultSkinId": "s", "spawnPosition": [1, 1],
     "lockedPosition": [4, 4], "levelSetId": "walkerLevels"},
    {"characterId": "star", "class": "Character", "defaultSkinId": "s", "spawnPosition": [2, 2],
     "lockedPosition": [2, 2], "spawnCutSceneId": "starIntro", "isPremium": true, "spawnedDialogueId": "hello"},
    {"characterId": "shy", "class": "Character", "defaultSkinId": "s", "spawnPosition": [3, 3],
     "lockedPosition": [3, 3], "selectOnSpawn": false},
    {"characterId": "npc", "class": "Character", "defaultSkinId": "s", "isNPC": true, "spawnPosition": [3, 3],
     "lockedPosition": [3, 3]},
    {"characterId": "guest", "class": "VisitingCharacter", "defaultSkinId": "s"},
    {"characterId": "boss", "class": "BossCharacter", "defaultSkinId": "s"},
    {"characterId": "bossGoon", "class": "BossGoonSquatter", "defaultSkinId": "s"},
    {"characterId": "helper", "class": "SupportCharacter", "defaultSkinId": "s"},
    {"characterId": "goon", "class": "GoonCharacter", "defaultSkinId": "s"},
    {"characterId": "extra", "class": "ZOActor", "defaultSkinId": "s"}])";

class CharactersTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        env.game.makeGoals = [](Player* player) { return new RecordingGoals(player); };
        Wallet::getCurrencyTypes().setTypes({{"regular", 0}, {"premium", 1}, {"event", 2}});
        GameLogicParameters::resetForTesting();
        PlayerLevelManager::getInstance().buildLevels(JsonArray(R"([{"level": 1, "xp": 0}])"), JsonArray("[]"));
        configure();
        player = std::make_shared<ZOPlayer>();
        KestrinMessages::Player saved;
        saved.set_level(1);
        player->Player::loadValues(saved);
        Player::setCurrentPlayer(player);
        campus = std::make_unique<Campus>(player.get());
    }

    void TearDown() override
    {
        campus.reset();
        Player::setCurrentPlayer(nullptr);
        player.reset();
        ConfigurationSet::getInstance().clear();
        reloadTables();
    }

    static void section(const char* name, const std::string& json)
    {
        auto& set = ConfigurationSet::getInstance();
        const JsonMap object(json);
        if (!object.isEmpty()) set.setSection(name, object.node());
        else set.setSection(name, JsonArray(json).node());
    }

    static void reloadTables()
    {
        CharacterSkinFactory::instance().reload();
        CharacterEarlyUnlockInfoFactory::instance().reload();
        CharacterInfoFactory::instance().reload();
    }

    // The actor tables; the early-unlock offers are the test's.
    static void configure(const std::string& earlyUnlock = "[]")
    {
        section("CharacterSkin", R"({"s": {"skinId": "s", "modelId": "m"}, "gold": {"skinId": "gold", "modelId": "g"}})");
        section("CharacterEarlyUnlock", earlyUnlock);
        section("Character", kCharacters);
        section("CharacterLevel", R"([{"levelSetId": "walkerLevels", "level": 1}, {"levelSetId": "walkerLevels", "level": 2}])");
        reloadTables();
        CharacterLevelSets::instance().load();
    }

    RecordingGoals& goals() { return static_cast<RecordingGoals&>(*player->getGoalProgressManager()); }
    long spawnedCount(const std::string& id)
    {
        return std::count(goals().events.begin(), goals().events.end(), "characterSpawned:" + id);
    }

    // Analytics events of the unlock, as "object|phylum|order|family".
    std::vector<std::string> unlockEvents() const
    {
        std::vector<std::string> out;
        for (const auto& event : env.events) {
            if (event.name != "unlockCharacterStart") continue;
            EXPECT_EQ(event.taxonomy.getString("kingdom"), "characters");
            out.push_back(event.object + "|" + event.taxonomy.getString("phylum") + "|" +
                          event.taxonomy.getString("order") + "|" + event.taxonomy.getString("family"));
        }
        return out;
    }

    static std::string failure(const std::function<void()>& f) { return TestSupport::failure(f); }

    ModelTest::BasicEnvironment<CharactersTestGame> env;
    std::shared_ptr<ZOPlayer> player;
    std::unique_ptr<Campus> campus;
};

bool inSpace(const Campus& campus, const ZOActor* actor)
{
    for (const auto& held : campus.getActors())
        if (held.get() == actor) return true;
    return false;
}

TEST_F(CharactersTest, AddedCharactersAreFiledByClassAndAnnounceNothing)
{
    const struct {
        const char* id;
        const char* list;
    } cases[] = {
        {"hero", "characters"}, {"guest", "characters"}, {"helper", "characters"},
        {"boss", "bosses"},     {"bossGoon", "goonSquatters"}, {"extra", "space only"},
    };
    for (const auto& c : cases) {
        ZOActor* actor = campus->addCharacter(c.id);
        ASSERT_NE(actor, nullptr) << c.id;
        EXPECT_TRUE(inSpace(*campus, actor)) << c.id;
        EXPECT_EQ(actor->getGameFactor(), 0.85f) << c.id;
        EXPECT_EQ(actor->getSpace(), campus.get()) << c.id;
        const auto listed = [&](const auto& list) {
            return std::any_of(list.begin(), list.end(), [&](const auto& held) { return held.get() == actor; });
        };
        std::string list = "space only";
        if (listed(campus->characterList())) list = "characters";
        if (listed(campus->bosses())) list = "bosses";
        if (listed(campus->goonSquatters())) list = "goonSquatters";
        EXPECT_EQ(list, c.list) << c.id;
    }
    const sg::Vec2 facing = campus->findCharacter("hero")->getDirection();
    EXPECT_EQ(facing.x, 0.0f);
    EXPECT_EQ(facing.y, -1.0f);
    EXPECT_TRUE(goals().events.empty());
    EXPECT_TRUE(env.events.empty());

    EXPECT_EQ(failure([&] { campus->addCharacter(""); }), "Loading empty character id");
    EXPECT_EQ(failure([&] { campus->addCharacter("hero"); }), "Character hero already exists");
    EXPECT_EQ(campus->characters().size(), 1u);
}

TEST_F(CharactersTest, CharactersHearPlaceableChangesUntilRemoved)
{
    ZOActor* hero = campus->addCharacter("hero");
    ZOActor* extra = campus->addCharacter("extra");
    DecoTest::CallLog calls;
    for (ZOActor* actor : {hero, extra}) {
        if (actor->getBehaviors().empty())
            actor->setDefaultBehavior(DecoTest::recording(calls, "idle", actor));
        ASSERT_TRUE(actor->pushBehavior(DecoTest::recording(calls, actor->getId(), actor)));
    }
    calls.clear();
    campus->floorPlan().addSquares(0, 0, 4, 4, 0);
    auto* lamp = new Placeable();
    lamp->setPositionAndFootprint(sg::Vec2(1.0f, 1.0f), sg::Size(1.0f, 1.0f));
    campus->addPlaceable(lamp);
    // Only characters of the campus's lists hear it, every behaviour of theirs.
    EXPECT_NE(std::find(calls.begin(), calls.end(), "hero:added"), calls.end());
    EXPECT_EQ(std::find(calls.begin(), calls.end(), "extra:added"), calls.end());

    calls.clear();
    campus->removeCharacter(campus->findCharacter("hero"));
    campus->removePlaceable(lamp);
    EXPECT_TRUE(calls.empty());
}

TEST_F(CharactersTest, AddedHeroesTakeTheirPlaceInThePlayersHangouts)
{
    EXPECT_THROW(player->forEachHangoutsManager(nullptr), std::bad_function_call);
    Hangouts::Manager& fair = player->hangoutsManager("fair");
    Hangouts::Manager& gala = player->hangoutsManager("gala");
    fair.addEntry("hero");
    fair.addEntry("npc");
    gala.addEntry("hero");
    std::vector<std::string> order;
    player->forEachHangoutsManager([&](Hangouts::Manager& m) { order.push_back(m.eventId()); });
    EXPECT_EQ(order, (std::vector<std::string>{"fair", "gala"}));

    campus->addCharacter("hero");
    campus->addCharacter("npc");
    campus->addCharacter("walker");
    EXPECT_EQ(fair.character("hero"), campus->findCharacter("hero"));
    EXPECT_EQ(gala.character("hero"), campus->findCharacter("hero"));
    EXPECT_EQ(fair.character("npc"), nullptr) << "an NPC is not attached";
    EXPECT_FALSE(fair.hasEntry("walker")) << "a hero without an entry adds none";

    // A hero made again replaces the one held before.
    const std::shared_ptr<Character> first = campus->findCharacter("hero");
    campus->removeCharacter(first);
    campus->addCharacter("hero");
    EXPECT_NE(fair.character("hero"), first);
    EXPECT_EQ(fair.character("hero"), campus->findCharacter("hero"));
}

TEST_F(CharactersTest, TheImmediateArrivalCountsOnceAndSelectsOnlyWhenAsked)
{
    const struct {
        const char* id;
        bool quiet;
        bool immediate;
        bool selected;
    } cases[] = {
        // The spawn completes and activates the bribe goal, so a hero arrives unlocked and is not
        // selected; a hero whose bribe stays open would be (see the tests of the hero's states).
        {"hero", false, false, false},
        {"shy", false, false, false},
        {"hero", true, false, false},
        // No cut-scene plays on the campus: the cut-scene arrival is the immediate one.
        {"star", false, false, false},
        {"star", false, true, false},
    };
    for (const auto& c : cases) {
        campus = std::make_unique<Campus>(player.get());
        goals().events.clear();
        ModelTest::NoteLog log;
        log.follow<TooltipVisibilityNote>("tooltips");
        log.follow<ShowLetterbox>("letterbox");
        log.follow<PopupCharacterDialogNote>("dialogue");
        log.follow<ActorSelectedNote>("selected");
        ZOActor* actor = campus->doSpawnCharacter(c.id, c.quiet, c.immediate);
        EXPECT_EQ(spawnedCount(c.id), 1) << c.id;
        EXPECT_EQ(actor->getPosition().x, actor->getInfo()->spawnPosition().x) << c.id;
        EXPECT_EQ(actor->getPosition().y, actor->getInfo()->spawnPosition().y) << c.id;
        EXPECT_EQ(log.names, c.selected ? std::vector<std::string>{"selected"} : std::vector<std::string>{}) << c.id;
        // Time passing reports nothing more.
        campus->passTime(1.0);
        EXPECT_EQ(spawnedCount(c.id), 1) << c.id;
    }
}

TEST_F(CharactersTest, AWalkInHidesTooltipsUnderALetterboxAndArrivesOnceAfterItsBehaviour)
{
    // The walk goes through the campus walks, as in the game: the walker walks by root motion,
    // frame by frame, and its arrival behaviour runs once the walk is over.
    ZOActor::setCampusWalks(&CampusWalks::instance());
    struct Unregister {
        ~Unregister() { ZOActor::setCampusWalks(nullptr); }
    } unregister;
    for (const bool quiet : {false, true}) {
        campus = std::make_unique<Campus>(player.get());
        goals().events.clear();
        ModelTest::NoteLog log;
        log.follow<TooltipVisibilityNote>("tooltips", [](const TooltipVisibilityNote& note) {
            return note.visible ? "shown" : "hidden";
        });
        log.follow<ShowLetterbox>("letterbox", [](const ShowLetterbox& note) {
            const bool callbacks = note.onShown || note.onHidden;
            return std::to_string(int(note.autoHideDelay)) + "," + (note.useCameraZoom ? "zoom" : "keep") + "," +
                   std::to_string(int(note.zoom)) + "," + std::to_string(int(note.panTarget.x)) + "," +
                   std::to_string(int(note.panTarget.y)) + (callbacks ? ",callbacks" : "");
        });
        log.follow<HideLetterbox>("hidden", [](const HideLetterbox& note) { return std::to_string(int(note.delay)); });
        log.follow<ActorSelectedNote>("selected");
        ZOActor* walker = campus->doSpawnCharacter("walker", quiet, false);
        const std::vector<std::string> shown = {"tooltips:hidden", "letterbox:20,keep,60,4,4"};
        EXPECT_EQ(log.names, shown);
        EXPECT_EQ(walker->getPosition().x, 1.0f) << "it starts where it spawns";
        EXPECT_EQ(walker->getPosition().y, 1.0f);

        // Half a tile of root motion a frame; nothing is counted on the way.
        const sg::Vec2 target(4.5f, 4.5f);
        int frames = 0;
        while ((walker->getPosition() - target).length() > 1e-4f && frames < 100) {
            if (AnimatorInterface* motion = walker->getAnimatorInterface()) motion->moveBy(sg::Vec2(0.0f, 0.5f));
            campus->passTime(0.1);
            EXPECT_EQ(spawnedCount("walker"), 0) << "not before the walk ends";
            ++frames;
        }
        EXPECT_GT(frames, 5) << "a walk, not a jump";
        EXPECT_LT(frames, 100) << "the walker arrives";
        // The walk ends on the next frame, then its arrival behaviour runs for a tenth of a second.
        campus->passTime(0.01);
        campus->passTime(0.05);
        EXPECT_EQ(spawnedCount("walker"), 0);
        campus->passTime(0.1);
        EXPECT_EQ(spawnedCount("walker"), 1);
        std::vector<std::string> arrived = shown;
        // The walker has no bribe goal, so it arrives unlocked and is not selected.
        for (const char* name : {"hidden:-1", "tooltips:shown"}) arrived.push_back(name);
        EXPECT_EQ(log.names, arrived) << "quiet " << quiet;
        campus->passTime(1.0);
        EXPECT_EQ(spawnedCount("walker"), 1);
    }
}

TEST_F(CharactersTest, TheCutSceneCompletionPresentsTheArrivalAndItsDialogueSelectsOnClose)
{
    ZOActor* star = campus->addCharacter("star");
    const auto who = [star](const Character* character) -> std::string {
        return character == star ? "star" : character ? "other" : "null";
    };
    std::function<void()> onClosed;
    ModelTest::NoteLog log;
    log.follow<TooltipVisibilityNote>("tooltips", [](const TooltipVisibilityNote& note) {
        return note.visible ? "shown" : "hidden";
    });
    log.follow<PopupCharacterDialogNote>("dialogue", [&](const PopupCharacterDialogNote& note) {
        onClosed = note.callback;
        return who(note.character) + "," + note.message;
    });
    log.follow<BribeAvailableNote>("bribe", [&](const BribeAvailableNote& note) { return who(note.character); });
    log.follow<CharacterUnlockedNote>("unlocked", [&](const CharacterUnlockedNote& note) {
        return who(note.character) + (note.viaBribeGoal ? ",bribe" : "");
    });
    log.follow<ActorSelectedNote>("selected");

    const auto info = CharacterInfoFactory::instance().getShared("star");
    OnSpawnCutSceneDone{campus.get(), "star", false, info}();
    const std::vector<std::string> arrived = {"tooltips:shown", "dialogue:star,hello", "bribe:star", "unlocked:star"};
    EXPECT_EQ(log.names, arrived);
    EXPECT_EQ(spawnedCount("star"), 1);
    ASSERT_TRUE(onClosed);
    log.names.clear();
    onClosed();
    EXPECT_EQ(log.names, std::vector<std::string>{"selected"});

    // A spawned actor that is no hero: no dialogue record, a null bribe note and no unlock note.
    log.names.clear();
    campus->addCharacter("guest");
    OnSpawnCutSceneDone{campus.get(), "guest", false, CharacterInfoFactory::instance().getShared("guest")}();
    EXPECT_EQ(log.names, (std::vector<std::string>{"tooltips:shown", "bribe:null"}));
    EXPECT_EQ(spawnedCount("guest"), 1);

    // An actor gone before its cut-scene ended is still counted, with nothing to present.
    log.names.clear();
    OnSpawnCutSceneDone{campus.get(), "walker", false, CharacterInfoFactory::instance().getShared("walker")}();
    EXPECT_EQ(log.names, std::vector<std::string>{"tooltips:shown"});
    EXPECT_EQ(spawnedCount("walker"), 1);
}

TEST_F(CharactersTest, TheUnlockIsTrackedForHeroesButNotForNPCs)
{
    ModelTest::JsonGoalFactory goalFactory;
    Goal* bribe = goalFactory.add(R"({"goal-id": "bribeHero"})");
    campus->spawnCharacterById("hero", false);
    campus->spawnCharacterById("star", false);
    campus->spawnCharacterById("npc", false);
    EXPECT_EQ(unlockEvents(), (std::vector<std::string>{"hero|||1", "star||premiumCharacter|2"}));
    const auto completed = goals().getCompletedGoals();
    EXPECT_NE(std::find(completed.begin(), completed.end(), bribe), completed.end());
    EXPECT_EQ(spawnedCount("npc"), 1) << "an NPC still arrives";
}

TEST_F(CharactersTest, EarlyAccessIsRecordedWithItsTeaserOnlyOnThePlayersOwnCampus)
{
    configure(R"([{"characterId": "hero", "enabled": true, "consideredEarlyUnlockPredicate": "earlyHero"}])");
    env.bools["earlyHero"] = true;
    auto& set = ConfigurationSet::getInstance();
    set.setSection("Placeable", JsonMap(R"({
        "teaser": {"id": "teaser", "class": "Weenie", "footprint": [1, 1], "unlockedCharacter": "hero"}})").node());
    set.setSection("Buildings", JsonMap("{}").node());
    set.setSection("TileMapping", JsonArray(R"([{"modelId": "road_tile"}])").node());
    ZOPlaceableManager::instance().reload();
    PlaceableInfoFactory::instance().reload();

    for (const bool visited : {false, true}) {
        player->setRemote(visited);
        campus = std::make_unique<Campus>(player.get());
        campus->getFloorPlan()->addSquares(0, 0, 4, 4, 0);
        ZOPlaceable* teaser = ZOPlaceableManager::instance().newObjectForId("teaser");
        teaser->setCampus(campus.get());
        campus->addPlaceable(teaser);
        env.events.clear();

        campus->doSpawnCharacter("hero", false, true);
        EXPECT_EQ(campus->playLog().hasRecord("teaserEarlyUnlocked", "teaser"), !visited);
        EXPECT_EQ(campus->playLog().hasRecord("charEarlyAccess", "hero"), !visited);
        EXPECT_EQ(unlockEvents(), std::vector<std::string>{visited ? "hero|||1" : "hero|1|premiumCharacter|1"});
    }
    player->setRemote(false);
}

TEST_F(CharactersTest, ARequestedSkinIsWornElseTheDefaultOne)
{
    CharacterSpawnRequest request;
    request.characterId = "hero";
    request.skinId = "gold";
    EXPECT_EQ(campus->spawnCharacter(request)->getBaseSkin()->skinId(), "gold");
    EXPECT_EQ(campus->spawnCharacterById("walker", true)->getBaseSkin()->skinId(), "s");
    EXPECT_EQ(spawnedCount("hero"), 1);
}

TEST_F(CharactersTest, ASpawnByIdStartsAFreshLevelWhereTheCharacterHasALevelSet)
{
    auto* walker = static_cast<Character*>(campus->spawnCharacterById("walker", true));
    ASSERT_NE(walker->levelProgress(), nullptr);
    EXPECT_EQ(walker->levelProgress()->level(), 1);
    auto* npc = static_cast<Character*>(campus->spawnCharacterById("npc", true));
    EXPECT_EQ(npc->levelProgress(), nullptr) << "no level set: no level record";

    CharacterSpawnRequest request;
    request.characterId = "hero";
    EXPECT_EQ(static_cast<Character*>(campus->spawnCharacter(request))->levelProgress(), nullptr);
}

TEST_F(CharactersTest, AGoonIsInNoCampusListAndAnotherKindStopsTheSpawn)
{
    const std::shared_ptr<GoonCharacter> goon = campus->spawnGoon("goon");
    ASSERT_NE(goon, nullptr);
    EXPECT_TRUE(inSpace(*campus, goon.get()));
    EXPECT_EQ(goon->getGameFactor(), 0.85f);
    EXPECT_TRUE(campus->characterList().empty());

    EXPECT_EQ(failure([&] { campus->spawnGoon("hero"); }),
              "trying to spawn a goon from a character that is not set as a goon hero");
    EXPECT_EQ(campus->getActors().size(), 2u) << "the hero stays in the space";
    EXPECT_TRUE(campus->characterList().empty());
}

}  // namespace
}  // namespace CampusTest
