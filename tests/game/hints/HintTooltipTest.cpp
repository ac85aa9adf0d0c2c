// The hint tooltip: opened next to a tapped control (read back from the drawn pixels), its rows
// and go buttons, the one-unit buy for premium currency, closing touches, the construction checks,
// the list's size by the number of hints, the attachment functions' toggling, frames and window
// clamp, the info form and the scripted-view element.

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "CellThrobber.h"
#include "HintTooltipActionElement.h"
#include "HintTooltipAttach.h"
#include "HintTooltipStage.h"
#include "Price.h"
#include "ZOTracking.h"
#include "support/LogCapture.h"
#include "view/TableViewCell.h"

namespace hintstest {
namespace {

using Vrn::HintTooltipView;

class HintTooltipTest : public HintTooltipStage {
protected:
    bool blue(int x, int y) const
    {
        const std::vector<uint8_t> p = pixel(x, y);
        return p[0] < 20 && p[1] < 20 && p[2] > 230;
    }
    void draw() { drawFrame(scene); }
    std::vector<std::string> rowTexts(HintTooltipView* tooltip) const
    {
        std::vector<Vrn::TableViewCell*> cells;
        Vrn::AugmentedNode::collectChildren(tooltip->table(), cells);
        std::vector<std::string> out;
        for (Vrn::TableViewCell* cell : cells) out.push_back(labelText(cell, "mission_label"));
        std::sort(out.begin(), out.end());
        return out;
    }
    // The host's left button opens the book's tooltip, as a screen's tap handler does.
    void wireBookButton()
    {
        Vrn::Button* anchor = button("left_btn");
        TooltipHost* screen = host.get();
        anchor->setTapAction([screen, anchor] {
            Vrn::addHintTooltipWithQuantity(screen, Vrn::HintTooltipView::kMaterial, anchor, 5, "book_cost", "book",
                                            nullptr);
        });
    }
};

TEST_F(HintTooltipTest, AMaterialTooltipOpensNextToTheTappedControlListsItsRowsAndClosesOnAnOutsideTouch)
{
    wireBookButton();
    draw();
    ASSERT_FALSE(blue(25, 2));
    tap(button("left_btn"));
    HintTooltipView* tooltip = openTooltip();
    ASSERT_NE(tooltip, nullptr);
    EXPECT_EQ(tooltip->key(), "book_cost");
    EXPECT_NE(marker(button("left_btn")), nullptr) << "the pulsing marker on the control";
    EXPECT_EQ(labelText(tooltip, "title_label"), "Book");
    EXPECT_EQ(labelText(tooltip, "quantity_label"), "0/5");
    ASSERT_EQ(tooltip->hints().size(), 2u);
    EXPECT_EQ(tooltip->hints()[0]->m_text, "Library");
    EXPECT_FALSE(node(tooltip, "no_hints_label")->asNode()->isVisible());
    EXPECT_FALSE(node(tooltip, "buy_view")->asNode()->isVisible());

    // Opened to the right of the control (left frame), the background drawn from its right edge.
    EXPECT_TRUE(node(tooltip, "frame_direction_left")->asNode()->isVisible());
    EXPECT_FALSE(node(tooltip, "frame_direction_right")->asNode()->isVisible());
    ASSERT_TRUE(waitFor([&] {
        draw();
        return blue(25, 2) && blue(14, 2);
    })) << "the tooltip's background beside the control";
    EXPECT_FALSE(blue(10, 2));
    EXPECT_EQ(rowTexts(tooltip), (std::vector<std::string>{"Library", "Shop"}));

    // A touch inside the tooltip's own bounds (moved up to keep its background on the screen)
    // leaves it; one outside closes it and takes the marker.
    touch(sg::Vec2(25.0f, 80.0f));
    ASSERT_EQ(openTooltip(), tooltip);
    touch(sg::Vec2(60.0f, 2.0f));
    EXPECT_EQ(openTooltip(), nullptr);
    EXPECT_EQ(marker(button("left_btn")), nullptr);
}

TEST_F(HintTooltipTest, ARowsGoButtonTellsTheHostThenRunsTheHintAndTheTooltipStopsListening)
{
    wireBookButton();
    tap(button("left_btn"));
    HintTooltipView* tooltip = openTooltip();
    ASSERT_NE(tooltip, nullptr);
    Vrn::TableViewCell* first = tooltip->cellForIndex(0, tooltip->table());
    tap(Vrn::AugmentedNode::findChild<Vrn::Button>(first, "green_btn"));
    EXPECT_EQ(host->selected, std::vector<std::string>{"Library"});
    EXPECT_EQ(tooltipActions(), std::vector<std::string>{"library"});
    EXPECT_FALSE(tooltip->isListening());
    touch(sg::Vec2(60.0f, 2.0f));
    EXPECT_EQ(openTooltip(), tooltip) << "no longer closed by touches";
    EXPECT_EQ(failure([&] { tooltip->cellForIndex(0, nullptr); }),
              "Trying to get a cell for the wrong table in HintTooltipView::cellForIndex");
}

TEST_F(HintTooltipTest, BuyingOneUnitPaysPremiumGrantsExactlyOneAndCloses)
{
    notes.follow<Vrn::HintMaterialBought>("bought");
    Vrn::Price price;
    price.addLoot("book", 4, 12);
    Vrn::ZOTrackingInfo tracking;
    tracking.m_name = "recipe";
    tracking.m_object = "crafter";
    HintTooltipView* tooltip =
        HintTooltipView::create(host.get(), "book", &price, 5, tracking, button("left_btn"), true);
    host->getView()->attachChild(tooltip);
    EXPECT_TRUE(node(tooltip, "buy_view")->asNode()->isVisible());
    EXPECT_EQ(labelText(tooltip, "coin_amnt_label"), "3") << "a quarter of the price's loot worth";

    tap(Vrn::AugmentedNode::findChild<Vrn::Button>(tooltip, "gold_btn"));
    EXPECT_EQ(local->walletAmount("premium"), 7);
    EXPECT_EQ(local->inventoryCount("Loot", "book"), 1) << "one unit, though five are needed";
    EXPECT_EQ(notes.count("bought"), 1);
    EXPECT_EQ(openTooltip(), nullptr);

    // Too poor: nothing changes.
    local->getWallet().spend(Vrn::WalletPrice("premium", 7), "test");
    tooltip = HintTooltipView::create(host.get(), "book", &price, 5, tracking, button("left_btn"), true);
    host->getView()->attachChild(tooltip);
    EXPECT_EQ(tooltip->have(), 1);
    tap(Vrn::AugmentedNode::findChild<Vrn::Button>(tooltip, "gold_btn"));
    EXPECT_EQ(local->inventoryCount("Loot", "book"), 1);
    EXPECT_EQ(tooltip->have(), 1);
    EXPECT_EQ(notes.count("bought"), 1);
}

TEST_F(HintTooltipTest, TheBackgroundEndsBelowTheListAndCoversTheBuyAreaWhenShown)
{
    Vrn::Price price;
    price.addLoot("book", 4, 12);
    for (const bool showBuy : {false, true}) {
        SCOPED_TRACE(showBuy ? "with the buy area" : "without");
        HintTooltipView* tooltip =
            HintTooltipView::create(host.get(), "book", &price, 5, Vrn::ZOTrackingInfo(), nullptr, showBuy);
        auto* background = Vrn::AugmentedNode::findChild<Vrn::Sprite>(tooltip, "modal_glass_bkg");
        const float scrollBottom = node(tooltip, "scroll_btm")->asNode()->getPositionY();
        EXPECT_EQ(scrollBottom, 16.0f - 88.0f);
        const float height = 20.0f - scrollBottom + 6.0f + (showBuy ? 8.0f : 0.0f);
        EXPECT_EQ(background->getWantedSize().height, height);
        EXPECT_EQ(node(tooltip, "buy_view")->asNode()->getPositionY(), 20.0f - height + 4.0f);
    }
}

TEST_F(HintTooltipTest, TheListIsSizedByItsHintsAndScrollsBeyondTwo)
{
    struct Case {
        const char* id;
        float height;
        bool scrolls;
    };
    const Case cases[] = {{"two", 88.0f, false}, {"three", 110.0f, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        HintTooltipView* tooltip =
            HintTooltipView::createForType(host.get(), Vrn::HintType("hintTipTest"), c.id, nullptr);
        EXPECT_EQ(tooltip->table()->getContentSize().height, c.height);
        EXPECT_EQ(tooltip->table()->isSwipeEnabled(), c.scrolls);
        EXPECT_EQ(tooltip->numberOfCells(tooltip->table()), c.height == 88.0f ? 2 : 3);
        EXPECT_EQ(tooltip->cellWidth(0, tooltip->table()), 194.0f);
        EXPECT_EQ(tooltip->cellHeight(0, tooltip->table()), 44.0f);
    }
    HintTooltipView* one = HintTooltipView::createForType(host.get(), Vrn::HintType::Material, "book", nullptr);
    EXPECT_FALSE(node(one, "quantity_label")->asNode()->isVisible()) << "the plain form has no quantity";
}

TEST_F(HintTooltipTest, WithoutHintsTheNoSourcesTextShowsAndTheBuyButtonLooksSelected)
{
    HintTooltipView* other = HintTooltipView::createForType(host.get(), Vrn::HintType("hintNothing"), "x", nullptr);
    EXPECT_TRUE(other->hints().empty());
    EXPECT_EQ(other->kind(), HintTooltipView::kOther);
    EXPECT_EQ(labelText(other, "no_hints_label"), "Nowhere");
    EXPECT_EQ(labelText(other, "coin_amnt_label"), "0");
    EXPECT_TRUE(Vrn::AugmentedNode::findChild<Vrn::Button>(other, "gold_btn")->isGreyedOut());
    EXPECT_EQ(labelText(other, "quantity_label"), "0/0");
    EXPECT_EQ(labelText(other, "title_label"), "") << "no name for other kinds";
}

TEST_F(HintTooltipTest, ConstructionChecksFailWithTheirMessages)
{
    Vrn::Sprite* anchor = button("left_btn");
    auto stranger = std::make_shared<Vrn::ViewController>();
    const Vrn::ZOTrackingInfo none;
    struct Case {
        const char* what;
        std::function<void()> make;
        const char* message;
    };
    const std::vector<Case> cases = {
        {"no host", [&] { HintTooltipView::create(nullptr, "book", nullptr, 1, none, anchor, false); },
         "Attempting to create hint tooltip without a valid parent"},
        {"no host, plain", [&] { HintTooltipView::createForType(nullptr, Vrn::HintType::Material, "book", anchor); },
         "Attempting to create hint tooltip without a valid parent"},
        {"a host that is no delegate",
         [&] { HintTooltipView::createForType(stranger.get(), Vrn::HintType::Material, "book", anchor); },
         "Parent VC for hint tooltip must be a HintTooltipDelegate"},
        {"no id with a quantity", [&] { HintTooltipView::create(host.get(), "", nullptr, 1, none, anchor, false); },
         "Attempting to create a hint tooltip with an empty loot or currency ID"},
        {"the info kind with a quantity",
         [&] { HintTooltipView::createWithQuantity(host.get(), "book", nullptr, 2, 1, none, anchor, false); },
         "Wrong constructor for info hint tooltips."},
        {"another kind for the info form",
         [&] { HintTooltipView::createInfo(host.get(), 0, "t", "x", anchor); },
         "Wrong constructor for non-info hint tooltips."},
    };
    for (const Case& c : cases) EXPECT_EQ(failure(c.make), c.message) << c.what;

    // An empty type or id of the plain form is only reported.
    const int before = Vrn::TestSupport::contentErrors("Attempting to create a hint tooltip with an empty hint type.");
    HintTooltipView* tooltip = HintTooltipView::createForType(host.get(), Vrn::HintType(), "book", anchor);
    EXPECT_EQ(tooltip->kind(), HintTooltipView::kOther);
    EXPECT_EQ(Vrn::TestSupport::contentErrors("Attempting to create a hint tooltip with an empty hint type.") - before, 1);
}

TEST_F(HintTooltipTest, TheInfoFormShowsItsTextsOnTheLeftFrameAndClosesOnItsAnchor)
{
    Vrn::Button* anchor = button("left_btn");
    HintTooltipView* info = HintTooltipView::createInfo(host.get(), HintTooltipView::kInfo, "Level up", "You grew", anchor);
    host->getView()->attachChild(info);
    anchor->setGreyedOut(true);
    EXPECT_EQ(labelText(info, "title_label"), "Level up");
    EXPECT_EQ(labelText(info, "label_text"), "You grew");
    EXPECT_TRUE(node(info, "frame_direction_left")->asNode()->isVisible());
    EXPECT_EQ(node(info, "frame")->asNode()->getParentNode(), node(info, "frame_direction_left")->asNode());
    EXPECT_TRUE(info->hints().empty());
    // A touch on the anchor closes it and leaves the anchor's look alone; one outside takes the
    // look off. Neither is swallowed.
    EXPECT_TRUE(info->onTouchBegan(touchAt(sg::Vec2(8.0f, 54.0f)), nullptr));
    EXPECT_EQ(info->getParentNode(), nullptr);
    EXPECT_TRUE(anchor->isGreyedOut());
    info = HintTooltipView::createInfo(host.get(), HintTooltipView::kInfo, "Level up", "You grew", anchor);
    host->getView()->attachChild(info);
    EXPECT_TRUE(info->onTouchBegan(touchAt(sg::Vec2(60.0f, 2.0f)), nullptr));
    EXPECT_EQ(info->getParentNode(), nullptr);
    EXPECT_FALSE(anchor->isGreyedOut());
}

TEST_F(HintTooltipTest, ARequestWithTheOpenKeyOnlyClosesAndAnotherKeyReplaces)
{
    Vrn::View* hostView = host->getView();
    Vrn::Button* left = button("left_btn");
    Vrn::Button* right = button("right_btn");
    Vrn::addHintTooltipToNode(host.get(), hostView, left, Vrn::HintType::Material, "book", "a", true);
    HintTooltipView* first = openTooltip();
    ASSERT_NE(first, nullptr);
    EXPECT_NE(marker(left), nullptr);

    Vrn::addHintTooltipToNode(host.get(), hostView, right, Vrn::HintType("hintTipTest"), "two", "b", false);
    HintTooltipView* second = openTooltip();
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(second->key(), "b");
    EXPECT_EQ(marker(left), nullptr) << "the old marker goes with its tooltip";
    EXPECT_EQ(marker(right), nullptr) << "no marker asked";

    Vrn::addHintTooltipToNode(host.get(), hostView, right, Vrn::HintType("hintTipTest"), "two", "b", true);
    EXPECT_EQ(openTooltip(), nullptr);
    EXPECT_EQ(marker(right), nullptr);
    EXPECT_EQ(Vrn::removeHintTooltip(hostView), std::nullopt);
}

TEST_F(HintTooltipTest, AnAnchorAtHalfTheHostWidthOpensToItsLeft)
{
    Vrn::View* hostView = host->getView();
    for (const char* name : {"half_btn", "right_btn"}) {
        SCOPED_TRACE(name);
        Vrn::Button* anchor = button(name);
        Vrn::addHintTooltipToNode(host.get(), hostView, anchor, Vrn::HintType("hintNothing"), "x", name, false);
        HintTooltipView* tooltip = openTooltip();
        ASSERT_NE(tooltip, nullptr);
        EXPECT_TRUE(node(tooltip, "frame_direction_right")->asNode()->isVisible());
        EXPECT_FALSE(node(tooltip, "frame_direction_left")->asNode()->isVisible());
        EXPECT_EQ(node(tooltip, "frame")->asNode()->getParentNode(), node(tooltip, "frame_direction_right")->asNode());
        // Its point (1, 0.8) on the middle of the anchor's left edge.
        const sg::Rect box = world(tooltip);
        const sg::Rect at = world(anchor);
        EXPECT_FLOAT_EQ(box.origin.x + box.size.width, at.origin.x);
        EXPECT_FLOAT_EQ(box.origin.y + box.size.height * 0.8f, at.origin.y + at.size.height * 0.5f);
    }
}

TEST_F(HintTooltipTest, ATooltipAboveTheWindowMovesDownWhileItsCaretMovesUp)
{
    // No hints: the background stays 20 - (16 - 10) + 6 = 20 high, from the tooltip's bottom up.
    // The anchor's middle at window height + 16 puts the unclamped top 20 above the window.
    const float windowHeight = sg::Director::getInstance()->getWindowSize().height;
    Vrn::Button* anchor = button("left_btn");
    anchor->setPositionY(windowHeight + 12.0f);
    Vrn::addHintTooltipToNode(host.get(), host->getView(), anchor, Vrn::HintType("hintNothing"), "x", "k", false);
    HintTooltipView* tooltip = openTooltip();
    ASSERT_NE(tooltip, nullptr);
    EXPECT_FLOAT_EQ(tooltip->getPositionY(), windowHeight + 16.0f - 20.0f);
    EXPECT_FLOAT_EQ(node(tooltip, "caret_left")->asNode()->getPositionY(), 14.0f + 20.0f);
    EXPECT_FLOAT_EQ(world(tooltip).origin.y + 20.0f, windowHeight);
}

TEST_F(HintTooltipTest, TheScriptedElementOpensAMaterialTooltipOnTheTappedButtonAndKeepsItsModal)
{
    const auto element = Vrn::HintTooltipActionElement::create(
        Vrn::JsonMap(R"({"action": ["tooltipGo", "never"], "lootId": "book", "needed": 3, "close": true})"));
    EXPECT_FALSE(element->shouldClose());
    EXPECT_EQ(element->lootId(), "book");
    EXPECT_EQ(element->needed(), 3);
    Vrn::Button* tapped = button("right_btn");
    element->perform(host, host->getView(), tapped);
    HintTooltipView* tooltip = openTooltip();
    ASSERT_NE(tooltip, nullptr);
    EXPECT_EQ(tooltip->key(), "hintTooltip");
    EXPECT_EQ(tooltip->kind(), HintTooltipView::kMaterial);
    EXPECT_EQ(tooltip->anchor(), tapped);
    EXPECT_NE(marker(tapped), nullptr);
    EXPECT_TRUE(tooltipActions().empty()) << "the element's own action is not run";
}

}  // namespace
}  // namespace hintstest
