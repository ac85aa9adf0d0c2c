#include "MoveModeBar.h"

#include <algorithm>
#include <memory>
#include <string>

#include "base/Director.h"
#include "ZODecorateCursor.h"
#include "ZOPlayer.h"
#include "ZOSoundManager.h"
#include "common/DLog.h"
#include "view/AugmentedNode.h"
#include "view/Button.h"
#include "view/Sprite.h"
#include "view/View.h"

namespace Vrn {
namespace {

// Points kept between the row and the window's edges.
constexpr float kWindowMargin = 10.0f;

Sprite* iconNamed(View* icons, const char* name)
{
    Sprite* icon = AugmentedNode::getChild<Sprite>(icons, name);
    return icon;
}

bool tutorialCompleted()
{
    std::shared_ptr<ZOPlayer> player = ZOPlayer::tryGetLocal();
    return player && player->hasFinishedListedTutorial();
}

void buttonTapped(const char* objectId)
{
    ZOSoundManager::instance().onEvent("ButtonTapped", objectId);
}

}  // namespace

// --- Set-up ------------------------------------------------------------------------------------

void MoveModeBar::build(ZODecorateCursor* cursor, View* view)
{
    View* icons = AugmentedNode::getChild<View>(view, "button_icons");
    const scene_ptr<Sprite> store = iconNamed(icons, "icon_store");
    const scene_ptr<Sprite> rotate = iconNamed(icons, "icon_rotate");
    const scene_ptr<Sprite> confirm = iconNamed(icons, "icon_confirm");
    const scene_ptr<Sprite> cancel = iconNamed(icons, "icon_cancel");
    const scene_ptr<Sprite> cycle = iconNamed(icons, "icon_cycle");

    // The cursor owns the bar, so the actions never outlive it.
    const auto rotateAction = [cursor] {
        buttonTapped("DecoRotate");
        cursor->rotateEntity();
    };
    m_movingSet.clear();
    m_placingSet.clear();
    m_movingSet[Store] = {[cursor] { cursor->storeEntity(); }, store};
    m_movingSet[Rotate] = {rotateAction, rotate};
    m_movingSet[Confirm] = {[cursor] { cursor->finishDecorating(); }, confirm};
    m_movingSet[CycleFacade] = {[cursor] {
                                    buttonTapped("DecoCycleFacade");
                                    cursor->cycleFacade();
                                },
                                cycle};
    m_placingSet[Cancel] = {[cursor] {
                                buttonTapped("DecoCancel");
                                cursor->exitMoveMode();
                            },
                            cancel};
    m_placingSet[Rotate] = {rotateAction, rotate};
    m_placingSet[Confirm] = {[cursor] {
                                 cursor->refreshSelectedFootprint();
                                 cursor->DecorateCursor::finishDecorating();
                             },
                             confirm};

    // The icons live on in the specs.
    icons->removeAllChildNodesWithCleanup(true);

    m_layouts.clear();
    m_current = nullptr;
    m_currentKinds.clear();
    m_assigned.clear();
    for (int count = 2; count <= 4; ++count) {
        const std::string rowName = "layout_" + std::to_string(count);
        View* row = AugmentedNode::getChild<View>(view, rowName);
        row->setVisible(false);
        row->setLayoutFlag(true);
        Layout layout;
        layout.view = row;
        for (int slot = 1; slot <= count; ++slot) {
            const std::string slotName = "layout" + std::to_string(count) + "_button" + std::to_string(slot);
            layout.slots.push_back(AugmentedNode::getChild<Button>(row, slotName));
        }
        m_layouts[count] = std::move(layout);
    }
}

// --- Rows --------------------------------------------------------------------------------------

void MoveModeBar::selectLayout(int slotCount)
{
    if (!m_current || static_cast<int>(m_current->slots.size()) != slotCount) {
        m_current = nullptr;
        m_assigned.erase(Confirm);
        for (auto& [count, layout] : m_layouts) {
            if (count == slotCount) m_current = &layout;
            layout.view->setVisible(false);
        }
    }
    if (slotCount == -1) {
        m_currentKinds.clear();
        return;
    }
    if (m_current) {
        m_current->view->setVisible(true);
        m_current->view->setLayoutFlag(true);
    }
}

void MoveModeBar::showPlacingButtons(bool canRotate)
{
    assign({Cancel, Rotate, Confirm}, m_placingSet);
    setButtonEnabled(Rotate, canRotate);
}

void MoveModeBar::showMovingButtons(bool canStore, bool canRotate, bool hasFacades)
{
    std::vector<int> kinds{Store, Rotate};
    if (hasFacades) kinds.push_back(CycleFacade);
    kinds.push_back(Confirm);
    assign(kinds, m_movingSet);
    setButtonEnabled(Store, canStore);
    setButtonEnabled(Rotate, canRotate);
}

void MoveModeBar::setButtonEnabled(int kind, bool enabled)
{
    if (Button* button = buttonFor(kind)) button->setEnabled(enabled);
}

void MoveModeBar::positionAt(const sg::Vec2& windowPoint)
{
    if (!m_current) return;
    View* row = m_current->view;
    const sg::Vec2& anchor = row->getAnchor();
    const sg::Size& size = row->getContentSize();
    sg::Size window;
    if (sg::Director* director = sg::Director::getInstance()) window = director->getWindowSize();
    const float x = std::min(std::max(windowPoint.x, size.width * anchor.x + kWindowMargin),
                             window.width - (size.width * (1.0f - anchor.x) + kWindowMargin));
    const float y = std::min(std::max(windowPoint.y, size.height * anchor.y + kWindowMargin),
                             window.height - (size.height * (1.0f - anchor.y) + kWindowMargin));
    row->setPositionXY(x, y);
}

void MoveModeBar::setMode(int mode)
{
    if (mode != m_mode) m_currentKinds.clear();
    m_mode = mode;
}

Button* MoveModeBar::buttonFor(int kind) const
{
    const auto it = m_assigned.find(kind);
    return it == m_assigned.end() ? nullptr : it->second;
}

const MoveModeBar::Layout* MoveModeBar::layoutFor(int slotCount) const
{
    const auto it = m_layouts.find(slotCount);
    return it == m_layouts.end() ? nullptr : &it->second;
}

// --- Assigning kinds to slots ------------------------------------------------------------------

void MoveModeBar::assign(const std::vector<int>& kinds, const ButtonSet& set)
{
    if (kinds == m_currentKinds) return;
    m_currentKinds = kinds;
    m_assigned.clear();
    if (!m_current) return;
    for (size_t i = 0; i < kinds.size() && i < m_current->slots.size(); ++i) {
        const auto entry = set.find(kinds[i]);
        if (entry == set.end()) {
            const std::string text = "Invalid key/index '" + std::string("type") + "' with value '" +
                                     std::to_string(kinds[i]) + "' for container '" + "layoutGroup" + "'";
            VRN_FAIL("%s", text.c_str());
        }
        Button* slot = m_current->slots[i];
        applyEntry(entry->second, slot);
        m_assigned[kinds[i]] = slot;
        slot->setGreyWhenDisabled(true);
    }
    setButtonEnabled(Cancel, tutorialCompleted());
}

void MoveModeBar::applyEntry(const ButtonEntry& entry, Button* slot)
{
    Sprite* icon = entry.icon.get();
    if (icon && icon->getParentNode() != slot) {
        if (icon->getParentNode()) icon->detachFromParentWithCleanup(true);
        icon->setAnchor(sg::Vec2(0.5f, 0.5f));
        const sg::Size& size = slot->getContentSize();
        icon->setPositionXY(size.width * 0.5f, size.height * 0.5f);
        slot->attachChild(icon);
    }
    slot->setTapAction(entry.action);
}

}  // namespace Vrn
