// Teaser buildings on the headless campus: the record's keys, the repair price and time, the
// request with and without confirmation, the completion and the reveal of the building and the
// hero, the early unlock, the automatic repair and the locked sequences.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "BuildingNotes.h"
#include "BuildingScreenStage.h"
#include "CampusNotes.h"
#include "Character.h"
#include "CharacterInfoFactory.h"
#include "CharacterSkinFactory.h"
#include "GameLogicParameters.h"
#include "Price.h"
#include "TeaserBuilding.h"
#include "TeaserBuildingInfo.h"
#include "TutorialProgressManager.h"
#include "TutorialStep.h"
#include "deco/Space.h"
#include "view/ViewLayerNotes.h"
#include "support/FailureText.h"

using namespace Vrn;

namespace {

using BuildingScreens::section;

class TeaserBuildingTest : public BuildingScreens::BuildingScreenStage {
protected:
    TeaserBuildingTest()
    {
        extraPlaceables = R"(,
            "gym": {"id": "gym", "class": "Building", "footprint": [2, 2], "constructionTime": 60, "priceId": "p500"},
            "gymTeaser": {"id": "gymTeaser", "class": "Weenie", "name": "TEASER", "footprint": [2, 2], "clearTime": 30,
                          "unlockedBuilding": "gym", "unlockedCharacter": "hero", "characterUnlockOffset": [1, 0.5],
                          "poofBuildingReveal": false},
            "heroTeaser": {"id": "heroTeaser", "class": "Weenie", "footprint": [1, 1], "clearTime": 10,
                           "unlockedCharacter": "hero", "characterUnlockOffset": [0, 0]},
            "gemTeaser": {"id": "gemTeaser", "class": "Weenie", "name": "TEASER", "footprint": [1, 1], "clearTime": 10,
                          "weenieClearCost": "gems5", "unlockedBuilding": "gym"},
            "oldTeaser": {"id": "oldTeaser", "class": "Weenie", "footprint": [1, 1], "weenieUnlockedObject": "gym",
                          "repairModalImage": 7, "weenieLockedSequences": ["idleA", 5, "idleB"],
                          "weenieAutorepairOnUnlock": true},
            "oldHeroTeaser": {"id": "oldHeroTeaser", "class": "Weenie", "footprint": [1, 1], "weenieUnlockedObject": "hero"},
            "swapTeaser": {"id": "swapTeaser", "class": "Weenie", "footprint": [2, 2], "unlockedCharacter": "hero",
                           "earlyUnlockBuildingSwap": "gym"},
            "badSwap": {"id": "badSwap", "class": "Weenie", "footprint": [1, 1], "unlockedCharacter": "hero",
                        "earlyUnlockBuildingSwap": "nowhere"},
            "blank": {"id": "blank", "class": "Weenie", "footprint": [1, 1]})";
    }
    // The older key looks the hero up while the records are read.
    void beforePlaceables() override
    {
        section("CharacterSkin", R"({"s": {"skinId": "s", "modelId": "m"}})");
        section("Character", R"([{"characterId": "hero", "class": "Character", "defaultSkinId": "s",
                                  "spawnPosition": [15, 15]}])");
        CharacterSkinFactory::instance().reload();
        CharacterInfoFactory::instance().reload();
    }
    void SetUp() override
    {
        BuildingScreenStage::SetUp();
        notes.follow<TeaserBuildingRepairedNote>("repaired");
        notes.follow<DebrisEndedClearNote>("ended");
        notes.follow<BuildingOpenedNote>("opened", [this](const BuildingOpenedNote& note) {
            opened = note.building;
            notes.names.back() += note.smoke ? ":smoke" : ":plain";
        });
        notes.follow<ViewChangedNote>("viewChanged");
        notes.follow<ShopItemPurchasedNote>("purchased");
    }
    TeaserBuilding* teaser(const std::string& id, float x = 4.0f, float y = 4.0f)
    {
        return dynamic_cast<TeaserBuilding*>(put(id, x, y));
    }
    static const TeaserBuildingInfo& record(const std::string& id)
    {
        return dynamic_cast<const TeaserBuildingInfo&>(*PlaceableInfoFactory::instance().getConfig(id));
    }
    // The removal pass of the campus.
    void removals() { campus->passTime(0.0); }
    std::vector<Placeable*> standing(const std::string& id) const { return campus->getPlaceablesWithId(id); }

    CampusTest::NoteLog notes;
    Building* opened = nullptr;
};

TEST_F(TeaserBuildingTest, TheRecordReadsItsKeysWithTheirDefaultsAndTheOlderUnlockedObject)
{
    const TeaserBuildingInfo& gym = record("gymTeaser");
    EXPECT_EQ(gym.m_repairModalImage, "tvk_weenie_wrench.png");
    EXPECT_TRUE(gym.m_hasCharacterUnlockOffset);
    EXPECT_FLOAT_EQ(gym.m_characterUnlockOffset.y, 0.5f);
    EXPECT_EQ(gym.m_clearTime, 30) << "the debris keys are read too";
    const TeaserBuildingInfo& old = record("oldTeaser");
    EXPECT_EQ(old.m_repairModalImage, "tvk_weenie_wrench.png") << "a non-text image is the default";
    EXPECT_EQ(old.m_unlockedBuilding, "gym");
    EXPECT_EQ(old.m_weenieLockedSequences, (std::vector<std::string>{"idleA", "idleB"}));
    EXPECT_FALSE(old.m_hasCharacterUnlockOffset);
    EXPECT_EQ(record("oldHeroTeaser").m_unlockedCharacter, "hero");
    EXPECT_EQ(record("oldHeroTeaser").m_unlockedBuilding, "");
    EXPECT_NE(teaser("gymTeaser"), nullptr) << "class Weenie makes a teaser building";
}

TEST_F(TeaserBuildingTest, PriceAndTimeComeFromWhatTheTeaserUnlocks)
{
    struct Row {
        const char* id;
        const char* price;
        int32_t repairTime;
    };
    const Row rows[] = {
        {"gymTeaser", "p500", 60},   // the building's price and construction time
        {"heroTeaser", "freePrice", 10},  // a hero alone: free, the teaser's clear time
        {"gemTeaser", "gems5", 60},  // its own repair cost wins
    };
    float x = 0.0f;
    for (const Row& row : rows) {
        SCOPED_TRACE(row.id);
        TeaserBuilding* made = teaser(row.id, x, 0.0f);
        x += 3.0f;
        EXPECT_EQ(made->clearPrice(), PriceFactory::instance().getConfig(row.price));
        EXPECT_EQ(made->repairTime(), row.repairTime);
    }
    TeaserBuilding* blank = teaser("blank", 10.0f, 10.0f);
    EXPECT_EQ(TestSupport::failure([&] { blank->clearPrice(); }), "TeaserBuilding blank has a missing unlockedObject.");
}

TEST_F(TeaserBuildingTest, ARepairWithoutPremiumIsPaidAtOnceAndRunsForTheClearTime)
{
    TeaserBuilding* gym = teaser("gymTeaser");
    earn("regular", 600);
    gym->requestClear();
    EXPECT_TRUE(confirmations.notes.empty());
    EXPECT_EQ(player->getWallet().getAmount("regular"), 100);
    EXPECT_TRUE(gym->isClearing());
    EXPECT_DOUBLE_EQ(gym->clearRemaining(), 30.0) << "the teaser's clear time, not the building's 60 s";
    EXPECT_EQ(campus->debrisClearedCount("gymTeaser"), 1);
    EXPECT_EQ(notes.names, std::vector<std::string>{"purchased"});

    TeaserBuilding* poor = teaser("gymTeaser", 8.0f, 8.0f);
    poor->requestClear();
    EXPECT_FALSE(poor->isClearing()) << "a purchase not completed leaves the teaser locked";
}

TEST_F(TeaserBuildingTest, APremiumRepairAsksFirstAndADeclineChangesNothing)
{
    TeaserBuilding* gem = teaser("gemTeaser");
    earn("premium", 5);
    gem->requestClear();
    ASSERT_EQ(confirmations.notes.size(), 1u);
    const ConfirmPurchaseNote& ask = confirmations.notes[0];
    EXPECT_EQ(ask.title, "Repair?");
    EXPECT_EQ(ask.description, "Repair Old Gym?");
    EXPECT_EQ(ask.buttonText, "Yes");
    EXPECT_EQ(ask.cost, 5);
    EXPECT_FALSE(ask.onCancel);
    EXPECT_FALSE(gem->isClearing());
    ask.onConfirm();
    EXPECT_TRUE(gem->isClearing());
    EXPECT_EQ(player->getWallet().getAmount("premium"), 0);
}

TEST_F(TeaserBuildingTest, ACompletedRepairRevealsTheBuildingUnderConstructionThenTheHeroBesideIt)
{
    TeaserBuilding* gym = teaser("gymTeaser", 4.0f, 6.0f);
    gym->setRotationIndex(1);
    earn("regular", 500);
    gym->requestClear();
    campus->passTime(30.0);
    gym->onSelected(true);
    EXPECT_EQ(notes.names, (std::vector<std::string>{"purchased", "repaired", "ended"}));
    EXPECT_EQ(standing("gym").size(), 0u) << "nothing is revealed before the teaser is removed";

    removals();
    EXPECT_TRUE(standing("gymTeaser").empty());
    ASSERT_EQ(standing("gym").size(), 1u);
    auto* building = dynamic_cast<Building*>(standing("gym").front());
    EXPECT_EQ(building->state(), Building::UnderConstruction);
    EXPECT_EQ(building->getPosition(), sg::Vec2(4.0f, 6.0f));
    EXPECT_EQ(building->getRotationIndex(), 1);
    EXPECT_EQ(notes.names.back(), "viewChanged") << "no smoke without poofBuildingReveal";
    const std::shared_ptr<Character> hero = campus->findCharacterById("hero");
    ASSERT_NE(hero, nullptr);
    EXPECT_EQ(hero->getPosition(), sg::Vec2(5.0f, 6.5f)) << "the teaser's position plus the offset";
}

TEST_F(TeaserBuildingTest, AZeroOffsetStillPutsTheHeroOnTheTeaser)
{
    TeaserBuilding* hero = teaser("heroTeaser", 7.0f, 3.0f);
    hero->autoRepair();
    removals();
    const std::shared_ptr<Character> added = campus->findCharacterById("hero");
    ASSERT_NE(added, nullptr);
    EXPECT_EQ(added->getPosition(), sg::Vec2(7.0f, 3.0f));
}

TEST_F(TeaserBuildingTest, AutomaticRepairIsUnpaidUntrackedAndStillReveals)
{
    TeaserBuilding* old = teaser("oldTeaser");
    env.events.clear();
    old->autoRepair();
    EXPECT_EQ(notes.names, (std::vector<std::string>{"repaired", "ended"}));
    EXPECT_EQ(campus->debrisClearedCount("oldTeaser"), 1);
    for (const auto& event : env.events) EXPECT_NE(event.name, "clearDebrisFinish");
    removals();
    EXPECT_EQ(standing("gym").size(), 1u);
    EXPECT_EQ(notes.names.back(), "opened:smoke") << "poofBuildingReveal is on by default";
    EXPECT_EQ(opened, standing("gym").front());
}

TEST_F(TeaserBuildingTest, AnEarlyUnlockSwapsInTheReplacementFinishedAndAddsNoHero)
{
    TeaserBuilding* swap = teaser("swapTeaser");
    swap->startEarlyUnlock();
    EXPECT_TRUE(notes.names.empty()) << "no repair or clear note";
    removals();
    ASSERT_EQ(standing("gym").size(), 1u);
    EXPECT_EQ(dynamic_cast<Building*>(standing("gym").front())->state(), Building::Built);
    EXPECT_EQ(campus->findCharacterById("hero"), nullptr);

    TeaserBuilding* bad = teaser("badSwap", 10.0f, 10.0f);
    bad->startEarlyUnlock();
    EXPECT_EQ(TestSupport::failure([&] { removals(); }),
              "Teaser Building = 'badSwap' CANNOT early unlock into a non-building = 'nowhere'.");
}

TEST_F(TeaserBuildingTest, RemovalNotesOfOtherPlaceablesOrOtherSpacesLeaveTheTeaserWaiting)
{
    TeaserBuilding* gym = teaser("gymTeaser");
    gym->autoRepair();
    Placeable* other = put("tower1", 12.0f, 12.0f);
    campus->removePlaceable(other);
    Campus elsewhere(player.get());
    Notif::NC<Notif::Generic>::instance().post(PlaceableRemovedNote{&elsewhere, gym});
    EXPECT_TRUE(standing("gym").empty());
    removals();
    EXPECT_EQ(standing("gym").size(), 1u);
}

TEST_F(TeaserBuildingTest, LockedSequencesAreSkippedOutsideTheDistrictsWhileATutorialStepRuns)
{
    TeaserBuilding* inside = teaser("oldTeaser", 4.0f, 4.0f);
    inside->playLockedSequences();
    EXPECT_TRUE(inside->isSequenceRunning("idleA"));
    EXPECT_TRUE(inside->isSequenceRunning("idleB"));
    inside->releaseLockedSequences();
    EXPECT_FALSE(inside->isSequenceRunning("idleA"));

    campus->floorPlan().addSquares(22, 0, 4, 4, 0);
    TeaserBuilding* outside = teaser("oldTeaser", 23.0f, 1.0f);
    ASSERT_FALSE(outside->isInCampusDistrict());
    outside->playLockedSequences();
    EXPECT_TRUE(outside->isSequenceRunning("idleA")) << "no step runs";
    outside->releaseLockedSequences();
    section("TutorialStep", R"({"wait": {"id": "wait", "completionTriggers": ["never"]}})");
    TutorialStepFactory::instance().reload();
    player->tutorialProgress().startStep("wait");
    outside->playLockedSequences();
    EXPECT_FALSE(outside->isSequenceRunning("idleA")) << "a tutorial step runs";
    GameLogicParameters::instance().skipLockedSequences = false;
    outside->playLockedSequences();
    EXPECT_TRUE(outside->isSequenceRunning("idleA")) << "skipping is off";
}

}  // namespace
