// The quest button: its badges and icons by the state of the procedural slots, the order widget
// refreshed only once the slot's images are in the file cache, and the smart-finger timers that
// start once per kind and are dropped or kept when they fire.

#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <utility>

#include "HudStage.h"
#include "ProceduralMissionStates.h"
#include "SlottableOrderWidget.h"
#include "SmartFingerRulesFactory.h"
#include "core/CountdownTimer.h"

namespace hudtest {
namespace {

// Slots as the test sets them.
class FakeSlot : public Vrn::ProceduralSlotInfo {
public:
    bool holdsMission() const override { return !goal; }
    bool holdsGoal() const override { return goal; }
    bool goalHasId() const override { return goal; }
    std::pair<std::string, std::string> images() const override { return {"slot_v1.png", "slot_v0.png"}; }
    bool goal = false;
};

class FakeStates : public Vrn::ProceduralMissionStates {
public:
    const Vrn::ProceduralSlotInfo* getActiveSlotInfo() const override { return active ? &slot : nullptr; }
    bool anySlotComplete() const override { return complete; }
    int32_t firstReadyObjectiveOfActiveSlot() const override { return ready; }
    bool anySlotHasReadyObjective() const override { return ready >= 0; }
    bool idleCharacterCanWorkActiveSlot() const override { return canWorkActive; }
    bool idleCharacterCanWorkAnySlot() const override { return canWorkAny; }
    FakeSlot slot;
    bool active = false;
    bool complete = false;
    int32_t ready = -1;
    bool canWorkActive = false;
    bool canWorkAny = false;
};

const char* const kPlainQuestButton =
    R"({"class":"button","name":"hud_quest_button","image":"tile.png","position-x":20,"position-y":28,"width":6,"height":6})";
const char* const kQuestButton = R"({"class":"button","name":"hud_quest_button","image":"tile.png","position-x":20,
    "position-y":28,"width":6,"height":6,"children":[
        {"class":"view","name":"tvk_check","width":2,"height":2},
        {"class":"view","name":"swap_badge","width":2,"height":2},
        {"class":"view","name":"quests_icon","width":2,"height":2}]})";

const char* const kPlainQuestWidget =
    R"({"class":"view","name":"hud_quest_widget","position-x":0,"position-y":0,"width":10,"height":10})";
const char* const kQuestWidget = R"({"class":"view","name":"hud_quest_widget","width":10,"height":10,
    "children":[{"class":"view","name":"orderboard_view","width":10,"height":10}]})";

class HudQuestTest : public HudStage {
protected:
    void SetUp() override
    {
        HudStage::SetUp();
        std::string layout = hudLayout();
        layout.replace(layout.find(kPlainQuestButton), std::string(kPlainQuestButton).size(), kQuestButton);
        layout.replace(layout.find(kPlainQuestWidget), std::string(kPlainQuestWidget).size(), kQuestWidget);
        writeLayout(Vrn::HudController::kLayoutFile, layout);
        states = std::make_shared<FakeStates>();
        Vrn::ProceduralMissionStates::install(player.get(), states);
        Vrn::ConfigurationSet::getInstance().setSection("SmartFingerRules", Vrn::JsonArray(R"([
            {"smartFingerId": "StartActionPromptObj", "delay": 1, "proceduralCap": 10},
            {"smartFingerId": "PinnedBribe", "delay": 1, "proceduralCap": 10},
            {"smartFingerId": "LastObjComplete", "delay": 1, "proceduralCap": 10}])").node());
        Vrn::SmartFingerRulesFactory::instance().reload();
        Vrn::SmartFingerRulesFactory::instance().resetCooldowns();
    }
    void TearDown() override
    {
        Vrn::ProceduralMissionStates::install(player.get(), nullptr);
        HudStage::TearDown();
    }
    bool shown(const char* name) const
    {
        return Vrn::AugmentedNode::findChild<Vrn::View>(element<Vrn::Button>("hud_quest_button"), name)->isVisible();
    }
    std::shared_ptr<FakeStates> states;
};

TEST_F(HudQuestTest, BadgesFollowTheSlotsWithCompletionFirst)
{
    makeHud();
    struct Case {
        const char* what;
        bool complete, canWorkActive, canWorkAny;
        bool check, swap;
    };
    for (const Case& c : {Case{"complete wins over a swap", true, false, true, true, false},
                          Case{"pinned slot workable", false, true, true, false, false},
                          Case{"another slot workable", false, false, true, false, true},
                          Case{"nothing to do", false, false, false, false, false}}) {
        states->complete = c.complete;
        states->canWorkActive = c.canWorkActive;
        states->canWorkAny = c.canWorkAny;
        hud->updateOrderboardIcon();
        EXPECT_EQ(shown("tvk_check"), c.check) << c.what;
        EXPECT_EQ(shown("swap_badge"), c.swap) << c.what;
        EXPECT_TRUE(shown("quests_icon")) << c.what;
    }
}

TEST_F(HudQuestTest, OrderWidgetWaitsForTheSlotImages)
{
    makeHud();
    hud->setUpQuestWidget();
    Vrn::SlottableOrder::Widget* widget = hud->orderBoardWidget();
    ASSERT_NE(widget, nullptr);
    EXPECT_EQ(widget->getParentNode(), element("orderboard_view"));
    EXPECT_TRUE(widget->isCleared()) << "no slot in focus";

    // A goal slot whose images are not cached: the widget waits for them.
    Vrn::FileCacheManager::getInstance().removeFile("slot_v1.png");
    Vrn::FileCacheManager::getInstance().removeFile("slot_v0.png");
    states->active = true;
    states->slot.goal = true;
    hud->onPinnedOrderChanged(Vrn::PinnedOrderChangedNote{true});
    EXPECT_EQ(hud->orderBoardIcons(), (std::set<std::string>{"slot_v0.png", "slot_v1.png"}));
    EXPECT_FALSE(widget->isExpanded());
}

TEST_F(HudQuestTest, OrderWidgetFollowsTheSlotInFocusOnceItsImagesAreCached)
{
    viewtest::writePng("slot_v1.png", 4, 4, 1, 2, 3);
    viewtest::writePng("slot_v0.png", 4, 4, 1, 2, 3);
    makeHud();
    hud->setUpQuestWidget();
    Vrn::SlottableOrder::Widget* widget = hud->orderBoardWidget();

    // A goal expands with the note's flag in style 0; a mission rebuilds in style 2.
    states->active = true;
    states->slot.goal = true;
    hud->onPinnedOrderChanged(Vrn::PinnedOrderChangedNote{true});
    EXPECT_TRUE(hud->orderBoardIcons().empty());
    EXPECT_TRUE(widget->isExpanded());
    EXPECT_TRUE(widget->expandedWithFlag());
    EXPECT_EQ(widget->style(), 0);

    states->slot.goal = false;
    const int32_t refreshes = widget->refreshCount();
    hud->onPinnedOrderChanged(Vrn::PinnedOrderChangedNote{false});
    EXPECT_EQ(widget->refreshCount(), refreshes + 1);
    EXPECT_EQ(widget->style(), 2);
}

TEST_F(HudQuestTest, SmartFingerTimersStartOncePerKind)
{
    makeHud();
    hud->onCharActionStartedSmartFinger();
    Vrn::CountdownTimer* prompt = hud->smartFingerTimer(500200);
    Vrn::CountdownTimer* bribe = hud->smartFingerTimer(500201);
    ASSERT_NE(prompt, nullptr);
    ASSERT_NE(bribe, nullptr);
    EXPECT_EQ(prompt->getTag(), 500200);
    hud->onCharActionStartedSmartFinger();
    EXPECT_EQ(hud->smartFingerTimer(500200), prompt) << "a running kind is not restarted";

    // Fired: the last-objective finger points at the quest button and its timer goes, so the
    // kind can start again; the bribe timer fires with nothing to point at and stays.
    hud->onPinnedOrderJustCompleted();
    run(1.2f);
    EXPECT_EQ(hud->smartFingerTimer(500203), nullptr);
    ASSERT_EQ(hud->fingers().size(), 1u);
    EXPECT_EQ(hud->fingers().begin()->second, element<Vrn::Button>("hud_quest_button"));
    EXPECT_EQ(hud->smartFingerTimer(500201), bribe);
    hud->onPinnedOrderJustCompleted();
    EXPECT_NE(hud->smartFingerTimer(500203), nullptr);

    // A screen over the HUD while a finger shows drops the bribe timers; they may start again.
    manager().pushViewController(std::make_shared<Vrn::ViewController>(), false);
    hud->cancelBribeFingers();
    EXPECT_EQ(hud->smartFingerTimer(500201), nullptr);
    EXPECT_TRUE(hud->fingers().empty());
    hud->onCharActionStartedSmartFinger();
    EXPECT_NE(hud->smartFingerTimer(500201), nullptr);
}

}  // namespace
}  // namespace hudtest
