// The arena HUD's turn strip and battle feedback: turn cells, the strip's show and hide, turns
// remaining, warnings, the active cell's blink, the centre text, status-effect ticks, defeated
// heroes and the flight of an activated ultimate from its portrait into its cell.

#include <algorithm>
#include <cstdint>
#include <sstream>
#include <string>
#include <vector>

#include <boost/format.hpp>

#include "UIJsonOverrideManager.h"
#include "UpdateProgressHelper.h"
#include "combat/CombatArenaHudPortrait.h"
#include "combat/CombatArenaHudVC.h"
#include "combat/CombatEvents.h"
#include "combat/CombatNotifications.h"
#include "combat/CombatRunner.h"
#include "common/CheckedAt.h"
#include "common/DLog.h"
#include "common/Localization/LocalDataManager.h"
#include "2d/ActionAppearance.h"
#include "2d/ActionEase.h"
#include "2d/ActionInstant.h"
#include "2d/ActionInterval.h"
#include "2d/ActionTransform.h"
#include "view/AugmentedNode.h"
#include "view/Label.h"
#include "view/Sprite.h"
#include "view/View.h"

namespace Vrn::Combat::UI {

namespace {

const sg::Color3B kActiveCell(0, 255, 0);
const sg::Color3B kWhite(255, 255, 255);
constexpr int kPortraitPriority = 5;

bool samePlace(const sg::Vec2& a, const sg::Vec2& b) { return a.x == b.x && a.y == b.y; }

// The combatant's portrait in the cell's "loader", at once.
void loadPortrait(View* cell, const Ant& combatant)
{
    const std::string& image = combatant.getPortrait();
    AugmentedNode::getChild<Sprite>(cell, "loader")->loadImage(image.empty() ? "invisible.png" : image, {},
                                                                kPortraitPriority, 0);
}

// The ultimate's pulse: grows and shrinks while it dims and brightens, for ever.
sg::Action* ultimatePulse()
{
    auto* pulse = sg::RepeatForever::make(sg::Sequence::make(
        sg::DelayTime::make(0.15f),
        sg::Spawn::make(sg::Sequence::make(sg::ScaleTo::make(0.4f, 1.1f), sg::ScaleTo::make(0.4f, 1.0f)),
                        sg::Sequence::make(sg::DelayTime::make(0.2f), sg::FadeTo::make(0.2f, 127),
                                           sg::FadeTo::make(0.2f, 255)))));
    pulse->setTag(ArenaHudVC::kUltimatePulseTag);
    return pulse;
}

}  // namespace

// ---- turn slots ----

ArenaHudVC::TurnSlot::TurnSlot(View* cell) : m_cell(cell), m_homePosition(cell ? cell->getPositionRef() : sg::Vec2()) {}

View* ArenaHudVC::TurnSlot::getCell() const
{
    if (!m_cell) VRN_FAIL("Cell is missing.");
    return m_cell.get();
}

bool ArenaHudVC::TurnSlot::matches(const Turn& turn) const
{
    return turn.uid == m_turnId && turn.combatant && turn.combatant->getUid() == m_uid;
}

void ArenaHudVC::TurnSlot::assign(const Turn& turn, bool active)
{
    View* cell = getCell();
    const Ant& combatant = *turn.combatant;
    m_turnId = turn.uid;
    m_uid = combatant.getUid();

    cell->stopAllNodeActions();
    cell->setPositionFromVec2(m_homePosition);
    if (active) cell->runNodeAction(sg::MoveBy::make(0.1f, sg::Vec2(0.0f, -2.0f)));

    loadPortrait(cell, combatant);

    if (auto* bg = AugmentedNode::findChild<AugmentedNode>(cell, "bg"))
        bg->asNode()->setColor(active ? kActiveCell : kWhite);

    if (auto* found = AugmentedNode::findChild<AugmentedNode>(cell, "bg_ult")) {
        sg::Node* bgUlt = found->asNode();
        if (turn.ultimate) {
            if (!active) {
                cell->setOpacity(0);
                cell->setPositionFromVec2(
                    sg::Vec2(m_homePosition.x, m_homePosition.y - cell->getContentSize().height));
                cell->runNodeAction(sg::Spawn::make(sg::FadeIn::make(0.2f), sg::MoveTo::make(0.2f, m_homePosition)));
            }
            bgUlt->setVisible(true);
            if (!bgUlt->findActionWithTag(kUltimatePulseTag)) {
                bgUlt->setScaleXY(1.0f, 1.0f);
                bgUlt->setOpacity(255);
                bgUlt->runNodeAction(ultimatePulse());
            }
        } else {
            bgUlt->stopAllActionsWithTag(kUltimatePulseTag);
            bgUlt->setVisible(false);
        }
    }

    if (auto* named = AugmentedNode::of(cell))
        named->setAugmentedName(turn.ultimate ? "ultimate_" + combatant.getId() : combatant.getId());
}

// ---- the strip ----

void ArenaHudVC::onTurnOrderUpdated(const Event::TurnOrderUpdated&)
{
    if (m_turnSlots.empty()) return;
    Runner* current = runner();
    if (!current) return;
    const auto clearSlot = [](TurnSlot& slot) {
        slot.getCell()->setVisible(false);
        slot.getCell()->setAugmentedName(std::string());
    };
    const std::vector<Runner::Round>& rounds = current->queuedRounds();
    if (rounds.empty()) {
        for (TurnSlot& slot : m_turnSlots) clearSlot(slot);
        return;
    }

    std::vector<const Turn*> shown;
    const size_t room = m_turnSlots.size();
    if (const std::optional<Turn>& active = current->activeTurnOrNone()) {
        const Turn* head = nullptr;
        for (const Runner::Round& round : rounds)
            if (!round.empty()) {
                head = &round.front();
                break;
            }
        if (!head || head->uid != active->uid) shown.push_back(&*active);
    }
    for (const Turn& turn : current->priorityTurns())
        if (shown.size() < room) shown.push_back(&turn);
    for (const Runner::Round& round : rounds)
        for (const Turn& turn : round)
            if (shown.size() < room) shown.push_back(&turn);
    if (shown.empty()) return;

    bool same = true;
    for (size_t i = 0; i < shown.size() && same; ++i) same = m_turnSlots[i].matches(*shown[i]);
    if (same) return;

    for (size_t i = 0; i < m_turnSlots.size(); ++i) {
        TurnSlot& slot = m_turnSlots[i];
        if (i < shown.size()) {
            slot.assign(*shown[i], i == 0);
            slot.getCell()->setVisible(true);
        } else {
            clearSlot(slot);
        }
    }
    updateObjectiveProgress("combatTurnUpdated", std::string(), 1, 0);
}

void ArenaHudVC::onShowTurnOrder()
{
    View* strip = m_queueSlider.operator->();
    strip->stopAllActionsWithTag(kHideStripTag);
    if (strip->findActionWithTag(kShowStripTag)) return;
    if (samePlace(strip->getPositionRef(), m_queueSliderPosition)) return;
    sg::Action* show = sg::Spawn::make(sg::Show::make(), sg::EaseIn::make(sg::MoveTo::make(0.1f, m_queueSliderPosition), 2.0f),
                                       sg::FadeIn::make(0.1f));
    show->setTag(kShowStripTag);
    strip->runNodeAction(show);
}

void ArenaHudVC::onHideTurnOrder()
{
    View* strip = m_queueSlider.operator->();
    strip->stopAllActionsWithTag(kShowStripTag);
    const sg::Vec2 parked(m_queueSliderPosition.x, m_queueSliderPosition.y + strip->getContentSize().height);
    if (strip->findActionWithTag(kHideStripTag)) return;
    if (samePlace(strip->getPositionRef(), parked)) return;
    sg::Action* hide = sg::Sequence::make(
        sg::Spawn::make(sg::EaseIn::make(sg::MoveTo::make(0.1f, parked), 2.0f), sg::FadeOut::make(0.1f)),
        sg::Hide::make());
    hide->setTag(kHideStripTag);
    strip->runNodeAction(hide);
}

// ---- texts and flashes ----

void ArenaHudVC::onSyncTurns(const SyncTurns& note)
{
    Label* label = m_remainingTurnsLabel.operator->();
    label->setVisible(true);
    boost::format text(LocalDataManager::getInstance().localize("COMBAT_TURNS_REMAINING"));
    text % static_cast<uint64_t>(note.turnsRemaining);
    label->setText(text.str());
}

void ArenaHudVC::onTurnWarning(const TurnWarning&)
{
    m_remainingTurnsLabel->runNodeAction(
        sg::Sequence::make(sg::TintTo::make(0.1f, 255, 0, 0), sg::TintTo::make(0.1f, 255, 255, 255)));
}

void ArenaHudVC::onFlashActive(const FlashActive& note)
{
    if (m_turnSlots.empty()) return;
    View* cell = VRN_CHECKED_AT(m_turnSlots, 0).getCell();
    if (!cell->isVisible()) return;
    cell->runNodeAction(sg::EaseIn::make(sg::Blink::make(note.duration, note.blinks), 2.0f));
}

void ArenaHudVC::onDisplayText(const DisplayText& note)
{
    Label* label = m_displayTextLabel.operator->();
    const float d = note.duration;
    label->setVisible(true);
    label->setScaleXY(0.9f, 0.9f);
    label->setOpacity(0);
    label->setText(note.text);
    label->runNodeAction(sg::Sequence::make(
        sg::Spawn::make(sg::Sequence::make(sg::FadeIn::make(0.2f * d), sg::DelayTime::make(0.8f * d),
                                           sg::FadeOut::make(0.05f * d)),
                        sg::Sequence::make(sg::ScaleTo::make(0.2f * d, 1.1f), sg::ScaleTo::make(0.75f * d, 1.2f),
                                           sg::ScaleTo::make(0.05f * d, 1.3f))),
        sg::Hide::make()));
}

void ArenaHudVC::onStatusEffectTicked(const StatusEffectTicked& note)
{
    std::ostringstream text;
    text << note;
    showFloatingText(text.str(), getView(), sg::Color3B(255, 0, 255));
}

void ArenaHudVC::onCombatantsDefeated(const CombatantsDefeated&) {}

void ArenaHudVC::onCombatantsDefeatedEnded(const CombatAnimation::CombatantsDefeatedEnded& note)
{
    for (const Ant* combatant : note.combatants)
        if (combatant)
            if (ArenaHudPortrait* portrait = portraitFor(*combatant)) portrait->showDefeated();
}

void ArenaHudVC::onUltimateActivated(const UltimateActivated& note)
{
    Runner* current = runner();
    if (!current) return;
    Ant* combatant = current->findCombatant(note.uid);
    if (!combatant) return;
    ArenaHudPortrait* portrait = portraitFor(*combatant);
    if (!portrait) return;
    auto* loader = AugmentedNode::findChild<AugmentedNode>(portrait, "portrait_loader");
    if (!loader) return;
    // The target is the shown cell that the refill just named for this combatant's ultimate.
    const std::string name = "ultimate_" + combatant->getId();
    View* target = nullptr;
    for (const TurnSlot& slot : m_turnSlots)
        if (slot.combatantUid() == note.uid && slot.getCell()->isVisible() && slot.getCell()->getAugmentedName() == name) {
            target = slot.getCell();
            break;
        }
    if (!target) return;

    View* root = getView();
    const sg::Rect box = loader->asNode()->getBoundsInParent();
    const sg::Vec2 start = root->worldPointToNodeSpace(loader->asNode()->getParentNode()->nodePointToWorldSpace(
        sg::Vec2(box.origin.x + box.size.width / 2.0f, box.origin.y + box.size.height / 2.0f)));
    const sg::Size& cellSize = target->getContentSize();
    const sg::Vec2 end =
        root->worldPointToNodeSpace(target->nodePointToWorldSpace(sg::Vec2(cellSize.width / 2.0f, cellSize.height / 2.0f)));

    View* flight = View::create();
    flight->loadJsonFile(UIJson::OverrideManager::instance().getJsonFilename(kTurnCellLayoutId, kTurnCellLayoutFile),
                         nullptr, nullptr);
    flight->setAnchor(sg::Vec2(0.5f, 0.5f));
    cascadeBelow(flight, false);
    loadPortrait(flight, *combatant);
    flight->setPositionFromVec2(start);
    flight->setOpacity(0);
    const float scale = cellSize.width > 0.0f && cellSize.height > 0.0f
                            ? std::min(box.size.width / cellSize.width, box.size.height / cellSize.height)
                            : 1.0f;
    flight->setScaleXY(scale, scale);
    flight->runNodeAction(sg::Sequence::make(
        sg::Spawn::make(sg::Sequence::make(sg::FadeIn::make(0.1f), sg::DelayTime::make(0.2f), sg::FadeOut::make(0.1f)),
                        sg::ScaleTo::make(0.4f, 1.0f), sg::EaseIn::make(sg::MoveTo::make(0.4f, end), 2.0f)),
        sg::RemoveSelf::make(true)));
    root->attachChild(flight);
    // Attaching takes the parent's order: the flight is drawn above it afterwards.
    flight->setGlobalOrder(1000.0f);
}

}  // namespace Vrn::Combat::UI
