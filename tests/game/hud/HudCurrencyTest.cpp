// The HUD's number displays and floaters: currency labels that follow the wallet notes of the
// HUD's own player and count to each amount, the experience bar and level label, the floaters
// flying into the HUD and the debit floater.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <string>

#include "DooberManager.h"
#include "DooberSpawnInfo.h"
#include "DooberTypes.h"
#include "FloatEventInfo.h"
#include "HudControllerNotes.h"
#include "HudStage.h"
#include "IncrementToFrom.h"
#include "NumberFormat.h"
#include "ZOFloater.h"
#include "ZOFloaterNotes.h"
#include "ZOPlayerNotes.h"
#include "ZOPlayerServices.h"
#include "model/Player.h"
#include "model/Wallet.h"
#include "model/WalletPrice.h"
#include "view/ProgressLinear.h"

namespace hudtest {
namespace {

using Vrn::FloaterType;
using Vrn::WalletPrice;

// Floater targets, the experience bar and the level label. The soft-currency target rides in the
// currency band, which slides away while the HUD hides.
const std::string kTargets = R"(,
    {"class":"view","name":"hud_softcurrency_floater_target","position-x":20,"position-y":54,"width":2,"height":2},
    {"class":"view","name":"hud_notification_target","position-x":30,"position-y":10,"width":2,"height":2},
    {"class":"view","name":"hud_xpbar_floater_target","position-x":36,"position-y":40,"width":2,"height":2},
    {"class":"progress-linear","name":"hud_xpbar_fill","image":"tile.png","position-x":34,"position-y":30,
     "width":20,"height":4},
    {"class":"progress-linear","name":"hud_xpbar_fill_overlay","image":"tile.png","position-x":34,"position-y":30,
     "width":20,"height":4},
    {"class":"label","name":"label_orvanta_level","text":"","font":"TestSans","position-x":2,"position-y":30,
     "width":10,"height":8})";

class HudCurrencyTest : public HudStage {
protected:
    void SetUp() override
    {
        HudStage::SetUp();
        writeLayout(Vrn::HudController::kLayoutFile, hudLayout(kTargets));
        Vrn::ZOPlayerServices::setLocal(player.get());
        notes.follow<Vrn::AllFloatersRemovedNote>("allRemoved");
    }
    void TearDown() override
    {
        Vrn::ZOPlayerServices::setLocal(nullptr);
        HudStage::TearDown();
    }

    static void post(const auto& note) { Vrn::Notif::NC<Vrn::Notif::Generic>::instance().post(note); }
    void earn(const std::string& type, int64_t amount) { player->getWallet().earn(WalletPrice(type, amount)); }
    // Doobers on the campus still holding part of the balance.
    void holdInDoobers(FloaterType kind, int64_t amount)
    {
        player->dooberManager()->queueDoober(Vrn::DooberSpawnInfo(nullptr, Vrn::DooberSpaceType::Campus,
                                                                  sg::Vec3(), amount, "tile.png", kind, "", 0.0f,
                                                                  "", ""));
    }
    void increase(const std::string& type, int64_t amount, Vrn::ZOPlayer* from = nullptr)
    {
        post(Vrn::ZOWalletIncreased{from ? from : player.get(), WalletPrice(type, amount)});
    }
    void decrease(const std::string& type, int64_t amount)
    {
        post(Vrn::ZOWalletDecreased{player.get(), WalletPrice(type, amount)});
    }
    std::string softText() const { return element<Vrn::Label>("label_softcurrency")->getText(); }
    // A float event that waits before it flies, so the test sees the floater where the HUD put it.
    static Vrn::ZOFloatEventNote floatEvent(FloaterType kind)
    {
        Vrn::ZOFloatEventNote note;
        note.info.type = uint32_t(kind);
        note.info.icon = "tile.png";
        note.info.delay = 1000.0f;
        return note;
    }
    // Where a node of the HUD lies in the HUD's main view.
    sg::Vec2 targetOf(const char* name) const
    {
        sg::Node* node = element(name);
        return hud->getView()->worldPointToNodeSpace(node->getParentNode()->nodePointToWorldSpace(node->getPositionRef()));
    }
};

TEST_F(HudCurrencyTest, LabelsStartFromTheWalletLessWhatDoobersStillHold)
{
    earn("regular", 100);
    earn("premium", 7);
    holdInDoobers(FloaterType::SoftCurrency, 30);
    makeHud();
    EXPECT_EQ(hud->shownCurrency("regular"), 70);
    EXPECT_EQ(softText(), "70");
    EXPECT_EQ(element<Vrn::Label>("label_hardcurrency")->getText(), "7");
    EXPECT_EQ(element<Vrn::Label>("label_softcurrency")->countRunningActions(), 0) << "no count at set-up";
}

TEST_F(HudCurrencyTest, MoreHeldThanTheBalanceShowsZeroAndTheNextIncreaseCountsFromTheNegativeAmount)
{
    earn("regular", 100);
    holdInDoobers(FloaterType::SoftCurrency, 130);
    makeHud();
    EXPECT_EQ(hud->shownCurrency("regular"), -30);
    EXPECT_EQ(softText(), "0");

    increase("regular", 50);
    EXPECT_EQ(hud->shownCurrency("regular"), 20);
    run(0.6f);
    EXPECT_EQ(softText(), "20");
}

TEST_F(HudCurrencyTest, WalletNotesMoveTheShownAmountsByTheirChange)
{
    makeHud();
    struct Step {
        bool up;
        const char* type;
        int64_t amount;
        int64_t regular, premium, event;
    };
    const Step steps[] = {
        {true, "regular", 40, 40, 0, 0},
        {true, "regular", 0, 40, 0, 0},    // nothing of the type: unchanged
        {false, "regular", 0, 40, 0, 0},
        {true, "regular", 1, 41, 0, 0},
        {false, "regular", 50, -9, 0, 0},  // below zero is kept
        {true, "premium", 3, -9, 3, 0},
        {true, "event", 12, -9, 3, 12},    // moves without an event label
        {true, "gold", 5, -9, 3, 12},      // not shown by the HUD
    };
    for (const Step& step : steps) {
        if (step.up)
            increase(step.type, step.amount);
        else
            decrease(step.type, step.amount);
        EXPECT_EQ(hud->shownCurrency("regular"), step.regular) << step.type << " " << step.amount;
        EXPECT_EQ(hud->shownCurrency("premium"), step.premium);
        EXPECT_EQ(hud->shownCurrency("event"), step.event);
    }
    run(0.6f);
    EXPECT_EQ(softText(), "0");
    EXPECT_EQ(element<Vrn::Label>("label_hardcurrency")->getText(), "3");
}

TEST_F(HudCurrencyTest, OnlyTheHudsOwnPlayersWalletNotesCount)
{
    makeHud();
    Vrn::ZOPlayer visited;
    increase("regular", 500, &visited);
    post(Vrn::ZOWalletDecreased{&visited, WalletPrice("regular", 5)});
    EXPECT_EQ(hud->shownCurrency("regular"), 0);
}

// A layout reload (an event starting or ending) wires the HUD again; each wallet note must still
// count once.
TEST_F(HudCurrencyTest, AfterLayoutReloadsEachNoteCountsOnce)
{
    makeHud();
    for (int reload = 0; reload < 2; ++reload) {
        hud->loadHudView(false);
        ASSERT_TRUE(waitFor([&] { return hud->isLoaded(); }));
    }
    increase("regular", 10);
    EXPECT_EQ(hud->shownCurrency("regular"), 10);
    decrease("regular", 4);
    EXPECT_EQ(hud->shownCurrency("regular"), 6);
    run(0.6f);
    EXPECT_EQ(softText(), "6");
}

TEST_F(HudCurrencyTest, CountsAboveTwoToTheTwentyFourEndExactlyAndTheNextCountStartsThere)
{
    makeHud();
    increase("regular", 16777217);
    run(0.6f);
    EXPECT_EQ(softText(), Vrn::formatWithThousandsSeparator(16777217));
    increase("regular", 2);
    run(0.6f);
    EXPECT_EQ(softText(), Vrn::formatWithThousandsSeparator(16777219));
    EXPECT_EQ(hud->shownCurrency("regular"), 16777219);
}

TEST_F(HudCurrencyTest, LabelTextThatIsNoNumberIsFatalOnTheNextCount)
{
    makeHud();
    element<Vrn::Label>("label_softcurrency")->setText("lots");
    EXPECT_EQ(Vrn::TestSupport::failure([&] { increase("regular", 1); }), "Invalid conversion from 'lots'");
}

TEST_F(HudCurrencyTest, ACurrencyTheWalletDoesNotKnowIsFatal)
{
    Vrn::Wallet::getCurrencyTypes().setTypes({{"regular", 0}, {"premium", 1}});
    EXPECT_EQ(Vrn::TestSupport::failure([&] { Vrn::HudController(player.get(), area); }),
              "Tried to get invalid currency type event!");
}

TEST_F(HudCurrencyTest, ExperienceBarFlashesOnChangeAndTheLevelLabelShowsTheWholeLevel)
{
    makeHud();
    auto* overlay = element<Vrn::ProgressLinear>("hud_xpbar_fill_overlay");
    EXPECT_FALSE(overlay->isVisible()) << "a quiet refresh at set-up";

    post(Vrn::ZOXPChangedNote{player.get()});
    EXPECT_TRUE(overlay->isVisible());
    EXPECT_NE(overlay->findActionWithTag(Vrn::HudController::kXpFlashTag), nullptr);

    // The level label shows the whole part of the player's level.
    auto* level = element<Vrn::Label>("label_orvanta_level");
    level->setText("x");
    level->setVisible(false);
    post(Vrn::PlayerLevelChangedNote{player.get()});
    EXPECT_TRUE(level->isVisible());
    EXPECT_EQ(level->getText(), std::to_string(int64_t(std::floor(player->getLevel()))));
}

TEST_F(HudCurrencyTest, FloatersFlyToTheTargetOfTheirKind)
{
    makeHud();
    const sg::Vec2 soft = targetOf("hud_softcurrency_floater_target");

    Vrn::ZOFloatEventNote coins = floatEvent(FloaterType::SoftCurrency);
    coins.info.currencies = WalletPrice("regular", 25);
    Vrn::HudController::FloaterTarget target = hud->floaterTarget(coins.info);
    EXPECT_TRUE(target.found);
    EXPECT_EQ(target.text, "+25");
    EXPECT_TRUE(viewtest::samePoint(target.target, soft.x, soft.y));

    // Event experience without an event experience widget: the notification target, unshifted.
    Vrn::ZOFloatEventNote eventXp = floatEvent(FloaterType::EventXP);
    eventXp.info.amount = 1234;
    target = hud->floaterTarget(eventXp.info);
    EXPECT_TRUE(target.found);
    EXPECT_EQ(target.text, "+1234");
    const sg::Vec2 notification = targetOf("hud_notification_target");
    EXPECT_TRUE(viewtest::samePoint(target.target, notification.x, notification.y));

    // Kinds without a target, and targets the layout lacks.
    for (FloaterType kind : {FloaterType::Charge, FloaterType::Action, FloaterType::VideoAdAction,
                             FloaterType::HardCurrency, FloaterType::Stamina})
        EXPECT_FALSE(hud->floaterTarget(floatEvent(kind).info).found) << int(kind);
}

TEST_F(HudCurrencyTest, WhileHiddenTargetsFollowTheSlidWidgetsAndFiftyMore)
{
    makeHud();
    const sg::Vec2 resting = targetOf("hud_softcurrency_floater_target");
    hud->beginHide();
    run(0.5f);
    ASSERT_TRUE(hud->isHidden());
    auto* widgets = element("currency_widgets");
    const float slid = widgets->getPositionRef().y;
    // The target itself stays; the HUD adds how far the band has moved, and 50.
    const Vrn::HudController::FloaterTarget target = hud->floaterTarget(floatEvent(FloaterType::SoftCurrency).info);
    ASSERT_TRUE(target.found);
    EXPECT_FLOAT_EQ(target.target.y, resting.y + (44.0f - slid) + 50.0f);
}

TEST_F(HudCurrencyTest, TheLastFloaterToDetachPostsAllFloatersRemovedOnce)
{
    makeHud();
    post(floatEvent(FloaterType::SoftCurrency));
    post(floatEvent(FloaterType::SoftCurrency));
    ASSERT_EQ(hud->activeFloaterCount(), 2);
    auto floaters = hud->getView()->getChildNodesConst();
    std::vector<Vrn::ZOFloater*> flying;
    for (sg::Node* child : floaters)
        if (auto* floater = dynamic_cast<Vrn::ZOFloater*>(child)) {
            flying.push_back(floater);
            EXPECT_EQ(child->getLocalOrder(), Vrn::HudController::kFloaterOrder);
        }
    ASSERT_EQ(flying.size(), 2u);

    // A float event without a target while others fly, and a floater the HUD does not hold.
    post(floatEvent(FloaterType::Charge));
    post(Vrn::FloaterDetachedNote{nullptr});
    EXPECT_EQ(notes.count("allRemoved"), 0);

    post(Vrn::FloaterDetachedNote{flying[1]});
    EXPECT_EQ(hud->activeFloaterCount(), 1);
    EXPECT_EQ(notes.count("allRemoved"), 0);
    post(Vrn::FloaterDetachedNote{flying[0]});
    EXPECT_EQ(hud->activeFloaterCount(), 0);
    EXPECT_EQ(notes.count("allRemoved"), 1);

    // With none left, each later detach or unplaceable float event posts it again.
    post(Vrn::FloaterDetachedNote{flying[0]});
    post(floatEvent(FloaterType::Charge));
    EXPECT_EQ(notes.count("allRemoved"), 3);
}

TEST_F(HudCurrencyTest, DebitFloaterRisesFadesAndGoesAtOnePointOneSeconds)
{
    makeHud();
    const std::size_t before = hud->getView()->getChildNodesConst().size();
    // A layout that never arrives: the floater still goes.
    hud->showDebitFloaty("tile.png", 0, sg::Vec2(0, 0));
    run(1.2f);
    EXPECT_EQ(hud->getView()->getChildNodesConst().size(), before);

    writeLayout("tvk_floater_debit.json", R"({"view":{"children":[
        {"class":"label","name":"debit_label","text":"","font":"TestSans","width":30,"height":10},
        {"class":"image","name":"icon","image":"tile.png","position-x":30,"width":8,"height":8}]}})");
    hud->showDebitFloaty("tile.png", 1234, sg::Vec2(10, 10));
    ASSERT_EQ(hud->getView()->getChildNodesConst().size(), before + 1);
    sg::Node* floater = hud->getView()->getChildNodesConst().back();
    EXPECT_TRUE(viewtest::samePoint(floater->getAnchor(), 0.5f, 0.0f));
    run(0.5f);
    EXPECT_EQ(Vrn::AugmentedNode::findChild<Vrn::Label>(floater, "debit_label")->getText(), "-1234");
    run(0.55f);
    EXPECT_NEAR(floater->getPositionRef().y, 90.0f, 0.5f);
    EXPECT_EQ(hud->getView()->getChildNodesConst().size(), before + 1);
    run(0.1f);
    EXPECT_EQ(hud->getView()->getChildNodesConst().size(), before);
}

TEST_F(HudCurrencyTest, AGoneHudHearsNothing)
{
    makeHud();
    manager().reset();
    hud.reset();
    increase("regular", 5);
    post(floatEvent(FloaterType::SoftCurrency));
    post(Vrn::FloaterDetachedNote{nullptr});
    post(Vrn::ZOXPChangedNote{player.get()});
    EXPECT_EQ(notes.count("allRemoved"), 0);
}

}  // namespace
}  // namespace hudtest
