// Debris: its record, the weighted drop roll from the player's named stream, the clearing from
// start to removal, ticks, tooltips, fast finish, saving and the drop table's index.

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "Character.h"
#include "Debris.h"
#include "DebrisDropInfo.h"
#include "DebrisInfo.h"
#include "DialogNotes.h"
#include "LootFactory.h"
#include "PurchaseStage.h"
#include "Reward.h"
#include "ValueMappingFactory.h"
#include "deco/TooltipDetails.h"
#include "model/RandomGenerator.h"

namespace CampusTest {

namespace {

// A campus of the stage's player whose districts are all open or all closed.
struct OpenCampus : Vrn::Campus {
    explicit OpenCampus(Vrn::ZOPlayer* owner) : Vrn::Campus(owner) {}
    bool isInUnlockedDistrict(const sg::Vec2&) const override { return open; }
    bool open = true;
};

// The first draw of a fresh stream of the seed.
double firstDraw(uint32_t seed) { return Vrn::RandomGenerator(seed, 0).next(0.0, 1.0); }

// A seed whose first draw lies in [low, high).
uint32_t seedDrawing(double low, double high)
{
    for (uint32_t seed = 1;; ++seed) {
        const double x = firstDraw(seed);
        if (x >= low && x < high) return seed;
    }
}

}  // namespace

class DebrisTest : public PurchaseStage {
protected:
    void SetUp() override
    {
        PurchaseStage::SetUp();
        section("LootItem", R"([{"lootId": "potion"}, {"lootId": "tome"}])");
        Vrn::LootFactory::instance().reload();
        section("ValueMapping", R"([{"id": "FastFinish", "points": [0, 60], "values": [0, 6]}])");
        Vrn::ValueMappingFactory::instance().reload();
        section("DebrisDrop", R"([
            {"id": "quarterPotion", "lootId": "potion", "dropRate": 0.25},
            {"id": "quarterTome", "lootId": "tome", "dropRate": 0.25},
            {"id": "mostPotion", "lootId": "potion", "dropRate": 0.7},
            {"id": "mostTome", "lootId": "tome", "dropRate": 0.7},
            {"id": "neverPotion", "lootId": "potion", "dropRate": 0.5, "predicate": "false"},
            {"id": "halfTome", "lootId": "tome", "dropRate": 0.5},
            {"id": "nonePotion", "lootId": "potion", "dropRate": 0}])");
        placeables(R"({
            "rubble": {"id": "rubble", "class": "Debris", "name": "BENCH", "footprint": [1, 1], "priceId": "p10",
                       "clearTime": 60, "dropIds": ["quarterPotion", "quarterTome"], "canMove": true,
                       "canRotatePredicate": "true", "hideFromShop": false, "clearingSequence": "dig"},
            "heavy": {"id": "heavy", "class": "Debris", "footprint": [1, 1], "priceId": "p10",
                      "dropIds": ["mostPotion", "mostTome"]},
            "picky": {"id": "picky", "class": "Debris", "footprint": [1, 1], "priceId": "p10",
                      "dropIds": ["neverPotion", "halfTome"]},
            "twice": {"id": "twice", "class": "Debris", "footprint": [1, 1], "priceId": "p10",
                      "dropIds": ["quarterPotion", "quarterPotion"]},
            "empty": {"id": "empty", "class": "Debris", "footprint": [1, 1], "priceId": "p10",
                      "dropIds": ["nonePotion"]},
            "bare": {"id": "bare", "class": "Debris", "footprint": [1, 1], "priceId": "p10", "clearTime": 0},
            "locked": {"id": "locked", "class": "Debris", "footprint": [1, 1], "priceId": "p10", "clearTime": 60,
                       "unlockedAtLevel": 12},
            "lockedOwn": {"id": "lockedOwn", "class": "Debris", "footprint": [1, 1], "priceId": "p10",
                          "unlockedAtLevel": 3, "lockedHudDialogId": "needMore"},
            "signpost": {"id": "signpost", "class": "Debris", "footprint": [1, 1], "priceId": "p10",
                         "customClearInfoTooltip": "sign.png", "customClearInfoTooltipEnabledPredicate": "false"},
            "teaser": {"id": "teaser", "class": "Weenie", "footprint": [1, 1], "priceId": "p10",
                       "dropIds": ["halfTome"]},
            "bad": {"id": "bad", "class": "Debris", "footprint": [1, 1], "priceId": "p10", "dropIds": ["nope"]}})");
        Vrn::DebrisDropInfoFactory::instance().reload();
        open = std::make_unique<OpenCampus>(player.get());
        open->floorPlan().addSquares(0, 0, 8, 8, 0);
        follow<Vrn::BuildingRemovedNote>("removed");
        follow<Vrn::DebrisEndedClearNote>("ended");
        follow<Vrn::DebrisBeganClearNote>("began");
        follow<Vrn::ShowBuildingModalNote>("modal");
        Vrn::Notif::NC<Vrn::Notif::Generic>::instance().subscribe<Vrn::ShowTimedHUDDialogueNote>(
            Vrn::LifetimeCallback<void(const Vrn::ShowTimedHUDDialogueNote&)>(
                [](DebrisTest& self, const Vrn::ShowTimedHUDDialogueNote& note) {
                    self.record("dialogue:" + note.dialogueId + ":" + (note.args.empty() ? "" : note.args[0]));
                },
                *this));
        Vrn::Notif::NC<Vrn::Notif::Generic>::instance().subscribe<Vrn::ConfirmPurchaseNote>(
            Vrn::LifetimeCallback<void(const Vrn::ConfirmPurchaseNote&)>(
                [](DebrisTest& self, const Vrn::ConfirmPurchaseNote& note) { self.offer = note; }, *this));
    }

    void TearDown() override
    {
        open.reset();
        PurchaseStage::TearDown();
    }

    // A debris of the id standing on the open campus at the tile.
    Vrn::Debris* debris(const std::string& id, float x = 2.0f, float y = 2.0f)
    {
        const std::size_t logged = log.size();
        auto* made = dynamic_cast<Vrn::Debris*>(Vrn::ZOPlaceableManager::instance().newObjectForId(id));
        made->setPosition({x, y});
        made->setCampus(open.get());
        open->addPlaceable(made);
        log.resize(logged);
        resetLog();
        return made;
    }

    // The next draw of the debris id's stream lies in [low, high).
    void nextDraw(const std::string& debrisId, double low, double high)
    {
        player->getRandomGenerators().add("clearDebris" + debrisId, seedDrawing(low, high), 0);
    }

    static std::string loot(const Vrn::Reward& reward)
    {
        std::string out;
        for (const auto& [id, count] : reward.extraLoot()) out += id + "x" + std::to_string(count);
        return out;
    }

    bool onOpenCampus(const Vrn::Placeable* placeable) const
    {
        const auto& all = open->getPlaceables();
        return std::find(all.begin(), all.end(), placeable) != all.end();
    }

    template <class Note>
    void follow(const std::string& name)
    {
        Vrn::Notif::NC<Vrn::Notif::Generic>::instance().subscribe<Note>(Vrn::LifetimeCallback<void(const Note&)>(
            [name](DebrisTest& self, const Note&) { self.record(name); }, *this));
    }

    std::unique_ptr<OpenCampus> open;
    Vrn::ConfirmPurchaseNote offer;
};

TEST_F(DebrisTest, TheRecordForcesAFixedDebrisThatNeverMovesRotatesOrSells)
{
    const auto* info = dynamic_cast<const Vrn::DebrisInfo*>(Vrn::PlaceableInfoFactory::instance().getConfig("rubble"));
    ASSERT_NE(info, nullptr);
    EXPECT_FALSE(info->canMove);
    EXPECT_FALSE(info->canRotatePredicate.evaluate());
    EXPECT_TRUE(info->hideFromShop);
    EXPECT_EQ(info->m_clearTime, 60);
    EXPECT_EQ(info->m_dropIds, (std::vector<std::string>{"quarterPotion", "quarterTome"}));
    Vrn::Debris* rubble = debris("rubble");
    EXPECT_FALSE(rubble->canSell());
    EXPECT_FALSE(rubble->canMove());
    EXPECT_FALSE(rubble->canRotate());
    EXPECT_EQ(rubble->requiredAmountOf("regular"), 10);
    rubble->beginClearing();
    EXPECT_EQ(rubble->placementKind(), 2) << "built while clearing too";
    rubble->startConstruction();
    EXPECT_EQ(rubble->state(), Vrn::Building::Built);
}

TEST_F(DebrisTest, ADropIdTheTableLacksIsFatalWhenTheDebrisIsMade)
{
    EXPECT_EQ(failure([] { delete Vrn::ZOPlaceableManager::instance().newObjectForId("bad"); }),
              "Config empty for id nope in DebrisDrop");
}

TEST_F(DebrisTest, TheRollPicksOneWeightedDropOrNothing)
{
    struct Case {
        const char* debrisId;
        double low, high;
        const char* expected;
    };
    const Case cases[] = {
        {"rubble", 0.0, 0.2, "potionx1"},
        {"rubble", 0.3, 0.45, "tomex1"},
        {"rubble", 0.6, 0.95, ""},
        {"heavy", 0.1, 0.6, "potionx1"},
        {"heavy", 0.75, 0.95, "tomex1"},
        {"picky", 0.1, 0.45, "tomex1"},   // the failing predicate takes no part
        {"picky", 0.55, 0.95, ""},
        {"twice", 0.3, 0.45, "potionx1"},  // listed twice: twice the weight
        {"twice", 0.55, 0.95, ""},
        {"empty", 0.0, 0.99, ""},
    };
    for (const Case& c : cases) {
        Vrn::Debris* d = debris(c.debrisId);
        nextDraw(c.debrisId, c.low, c.high);
        EXPECT_EQ(loot(d->rollDrop()), c.expected) << c.debrisId << " drawing in [" << c.low << ", " << c.high << ")";
        open->removePlaceable(d);
    }
}

TEST_F(DebrisTest, NoDropsDrawNothingAndOneKindSharesOneStream)
{
    Vrn::Debris* bare = debris("bare", 1.0f, 1.0f);
    EXPECT_EQ(loot(bare->rollDrop()), "");
    EXPECT_EQ(player->getRandomGenerators().generators().count("clearDebrisbare"), 0u) << "no draw";

    Vrn::Debris* first = debris("rubble", 2.0f, 2.0f);
    Vrn::Debris* second = debris("rubble", 4.0f, 4.0f);
    const uint32_t seed = seedDrawing(0.6, 0.95);
    player->getRandomGenerators().add("clearDebrisrubble", seed, 0);
    first->rollDrop();
    const Vrn::RandomGenerator& stream = player->getRandomGenerators().get("clearDebrisrubble");
    EXPECT_EQ(stream.drawCount(), 1);
    second->rollDrop();
    EXPECT_EQ(stream.drawCount(), 2);
}

TEST_F(DebrisTest, APaidClearingCountsDownAndATapCollectsTheDropAndRemovesTheDebris)
{
    Vrn::Debris* rubble = debris("rubble");
    rubble->beginClearing();
    EXPECT_TRUE(rubble->isClearing());
    EXPECT_EQ(rubble->clearTimer().getTotal(), 60.0);
    EXPECT_EQ(open->debrisClearedCount("rubble"), 1) << "counted from the start";
    EXPECT_EQ(fullLog(), (std::vector<std::string>{"analytics:clearDebrisStart", "changed",
                                                   "objective:placeableSelected:rubble", "modal",
                                                   "objective:tapBuilding:rubble"}));

    resetLog();
    rubble->passTime(30.0);
    EXPECT_NEAR(rubble->clearProgress(), 0.5, 1e-9);
    rubble->passTime(45.0);
    EXPECT_TRUE(rubble->isReadyToCollect());
    EXPECT_TRUE(notesLog().empty()) << "the tick reaching 0 posts nothing";
    rubble->passTime(1.0);
    rubble->passTime(1.0);
    EXPECT_EQ(notesLog(), (std::vector<std::string>{"changed", "changed"})) << "every tick while ready";

    resetLog();
    nextDraw("rubble", 0.0, 0.2);
    rubble->onSelected(false);
    EXPECT_TRUE(rubble->isClearing()) << "without the flag the tap takes the building's way";
    resetLog();
    const int64_t potionsBefore = player->lootCount("potion");
    rubble->onSelected(true);
    EXPECT_FALSE(rubble->isClearing());
    EXPECT_EQ(player->lootCount("potion"), potionsBefore + 1);
    EXPECT_EQ(notesLog(), (std::vector<std::string>{"objective:materialEarned:potion", "removed", "ended",
                                                    "objective:clearDebris:rubble"}));
    ASSERT_FALSE(env.events.empty());
    const auto& finish = env.events.back();
    EXPECT_EQ(finish.name, "clearDebrisFinish");
    EXPECT_EQ(finish.taxonomy.getString("family"), "potion");
    EXPECT_EQ(finish.taxonomy.getString("genus"), "1");
    EXPECT_TRUE(onOpenCampus(rubble)) << "removed on the campus's next tick";
    open->passTime(0.1);
    EXPECT_FALSE(onOpenCampus(rubble));
}

TEST_F(DebrisTest, AClearTimeOfZeroCompletesAtOnce)
{
    Vrn::Debris* bare = debris("bare");
    bare->beginClearing();
    EXPECT_FALSE(bare->isClearing());
    EXPECT_EQ(open->debrisClearedCount("bare"), 1);
    const std::vector<std::string> notes = notesLog();
    EXPECT_NE(std::find(notes.begin(), notes.end(), "ended"), notes.end());
}

TEST_F(DebrisTest, CompletionWithoutGrantStillRollsNotifiesAndRemoves)
{
    Vrn::Debris* rubble = debris("rubble");
    rubble->beginClearing();
    resetLog();
    nextDraw("rubble", 0.3, 0.45);
    const int64_t tomesBefore = player->lootCount("tome");
    rubble->completeClearing(false);
    EXPECT_EQ(player->lootCount("tome"), tomesBefore);
    EXPECT_EQ(notesLog(), (std::vector<std::string>{"removed", "ended", "objective:clearDebris:rubble"}));
    EXPECT_EQ(env.events.back().taxonomy.getString("family"), "tome");
    open->passTime(0.1);
    EXPECT_FALSE(onOpenCampus(rubble));
}

TEST_F(DebrisTest, TapsOutsideTheDistrictsOrBelowTheLevelDoNotClear)
{
    Vrn::Debris* locked = debris("locked");
    locked->onSelected(true);
    EXPECT_EQ(notesLog(), (std::vector<std::string>{"dialogue:debrisRequiresLevel:12"}));
    resetLog();
    debris("lockedOwn", 3.0f, 3.0f)->onSelected(true);
    EXPECT_EQ(notesLog(), (std::vector<std::string>{"dialogue:needMore:3"}));

    // A finished clearing is collected whatever the level.
    resetLog();
    locked->restartClearTimer(false, 0.0);
    locked->onSelected(true);
    EXPECT_FALSE(locked->isClearing());

    resetLog();
    open->open = false;
    Vrn::Debris* rubble = debris("rubble", 5.0f, 5.0f);
    rubble->onSelected(true);
    EXPECT_TRUE(notesLog().empty());
}

TEST_F(DebrisTest, TooltipsFollowTheClearing)
{
    const auto tooltip = [](Vrn::Debris* d) {
        Vrn::TooltipDetails details;
        d->tooltipInfo(details, false);
        return std::to_string(details.kind) + ":" + details.imageName;
    };
    Vrn::Debris* rubble = debris("rubble");
    EXPECT_EQ(tooltip(rubble), "0:") << "idle without an image: none";
    EXPECT_EQ(tooltip(debris("signpost", 4.0f, 4.0f)), "1:") << "predicate fails: an image tooltip without image";
    rubble->beginClearing();
    EXPECT_EQ(tooltip(rubble), "4:");
    rubble->passTime(61.0);
    EXPECT_EQ(tooltip(rubble), "1:tvk2p0_tooltip_clear_block_ready.png");
}

TEST_F(DebrisTest, SavingRoundsTheRemainingTimeUpAndLoadingTakesTheTotalFromTheRecord)
{
    Vrn::Debris* rubble = debris("rubble");
    rubble->beginClearing();
    rubble->passTime(59.8);
    KestrinMessages::Entity saved;
    rubble->saveValues(&saved);

    Vrn::Debris* loaded = debris("rubble", 4.0f, 4.0f);
    loaded->loadValues(saved);
    EXPECT_TRUE(loaded->isClearing());
    EXPECT_EQ(loaded->clearTimer().getRemaining(), 1.0);
    EXPECT_EQ(loaded->clearTimer().getTotal(), 60.0);

    // A save without the extension loads idle.
    Vrn::Debris* idle = debris("rubble", 6.0f, 6.0f);
    idle->loadValues(KestrinMessages::Entity());
    EXPECT_FALSE(idle->isClearing());
    EXPECT_TRUE(idle->clearingCharacterId().empty());
}

TEST_F(DebrisTest, FastFinishDescribesThePriceAndCompletesWithTheDropWhenBought)
{
    Vrn::Debris* rubble = debris("rubble");
    rubble->doFastFinish();
    EXPECT_TRUE(env.events.empty()) << "not clearing: nothing";
    rubble->beginClearing();
    rubble->offerDefaultFastFinish();
    EXPECT_EQ(offer.currencyType, "premium");
    EXPECT_EQ(offer.cost, rubble->fastFinishCost());
    EXPECT_FLOAT_EQ(offer.seconds, 60.0f);
    EXPECT_EQ(offer.cost, 6);
    EXPECT_EQ(offer.description, "GAME_FF_NAMED_BLOCK_PLURAL");
    ASSERT_TRUE(offer.onConfirm);
    rubble->passTime(59.8);
    EXPECT_EQ(rubble->fastFinishCost(), 1);
    EXPECT_EQ(rubble->getFastFinishDescription(), "GAME_FF_NAMED_BLOCK") << "a cost of exactly 1";

    earn({{"premium", 1000}});
    resetLog();
    offer.onConfirm();
    EXPECT_FALSE(rubble->isClearing());
    const std::vector<std::string> names = eventNames();
    EXPECT_NE(std::find(names.begin(), names.end(), "clearDebrisInstantFinish"), names.end());
    EXPECT_EQ(names.back(), "clearDebrisFinish");
}

TEST_F(DebrisTest, AnUnaffordableFastFinishLeavesTheClearingRunning)
{
    Vrn::Debris* rubble = debris("rubble");
    rubble->beginClearing();
    rubble->passTime(1.0);
    resetLog();
    rubble->doFastFinish();
    if (answer) answer(false);
    EXPECT_TRUE(rubble->isClearing());
    const std::vector<std::string> names = eventNames();
    EXPECT_EQ(std::find(names.begin(), names.end(), "clearDebrisInstantFinish"), names.end());
}

TEST_F(DebrisTest, TheDropTableIndexesItsSourcesAndFindsDebrisOfTheCampus)
{
    const auto& sources = Vrn::DebrisDropInfoFactory::instance().m_dropSources;
    ASSERT_EQ(sources.count("quarterPotion"), 1u);
    EXPECT_EQ(sources.at("quarterPotion"), (std::vector<std::string>{"rubble", "twice", "twice"}));
    EXPECT_EQ(sources.at("halfTome"), (std::vector<std::string>{"picky", "teaser"})) << "teasers count too";
    EXPECT_EQ(sources.count("nope"), 1u) << "ids are not checked";

    EXPECT_TRUE(Vrn::DebrisDropInfoFactory::instance().debrisDroppingLoot({}).empty());
    auto* twice = dynamic_cast<Vrn::Debris*>(Vrn::ZOPlaceableManager::instance().newObjectForId("twice"));
    twice->setPosition({1.0f, 1.0f});
    twice->setCampus(&campus());
    campus().addPlaceable(twice);
    debris("heavy", 3.0f, 3.0f);  // on another campus
    EXPECT_EQ(Vrn::DebrisDropInfoFactory::instance().debrisDroppingLoot({"tome", "potion"}),
              (std::vector<Vrn::Debris*>{twice}))
        << "listed once for two matching drops";
}

}  // namespace CampusTest

namespace CampusTest {

TEST_F(DebrisTest, ASmasherStartPostsNothingAndItsDoneStepShowsTheClearing)
{
    Vrn::Debris* rubble = debris("rubble");
    auto hero = std::make_shared<Vrn::Character>("hero", sg::Vec2(0, 0));
    rubble->beginClearingWithCharacter(hero);
    EXPECT_TRUE(rubble->isClearing());
    EXPECT_EQ(open->debrisClearedCount("rubble"), 1);
    EXPECT_EQ(fullLog(), (std::vector<std::string>{"analytics:clearDebrisStart"})) << "no note, no selection";
    EXPECT_EQ(env.events.back().taxonomy.getString("phylum"), "1");

    resetLog();
    rubble->onClearingCharacterDone();
    EXPECT_EQ(notesLog(), (std::vector<std::string>{"changed", "began"}));
    EXPECT_EQ(rubble->clearingCharacter(), nullptr);
    EXPECT_TRUE(rubble->isSequenceRunning("dig"));
    resetLog();
    rubble->onClearingCharacterDone();
    EXPECT_TRUE(notesLog().empty()) << "no character: nothing";

    rubble->completeClearing(false);
    EXPECT_TRUE(rubble->clearingCharacterId().empty()) << "the id goes with the last step";
}

TEST_F(DebrisTest, ALoadedSmasherClearingKeepsTheIdAndEndsByTime)
{
    Vrn::Debris* rubble = debris("rubble");
    rubble->beginClearing();
    KestrinMessages::Entity saved;
    rubble->saveValues(&saved);
    saved.MutableExtension(KestrinMessages::tiled_entity)
        ->MutableExtension(KestrinMessages::zo_placeable)
        ->MutableExtension(KestrinMessages::building)
        ->MutableExtension(KestrinMessages::debris)
        ->set_clearing_character_id("nobody");
    Vrn::Debris* loaded = debris("rubble", 4.0f, 4.0f);
    loaded->loadValues(saved);
    EXPECT_EQ(loaded->clearingCharacterId(), "nobody");
    EXPECT_EQ(loaded->clearingCharacter(), nullptr);
    EXPECT_TRUE(loaded->isSequenceRunning("dig")) << "the clearing animation resumes";
    loaded->passTime(61.0);
    EXPECT_TRUE(loaded->isReadyToCollect());
}

}  // namespace CampusTest
