#include "combat/CombatArenaHudVC.h"

#include <cstdint>
#include <functional>
#include <string>

#include "FingerInfo.h"
#include "FingerInfoFactory.h"
#include "HUDDialogue.h"
#include "HintContextModal.h"
#include "HintContextParams.h"
#include "UIJsonOverrideManager.h"
#include "UpdateProgressHelper.h"
#include "combat/CombatArenaEvents.h"
#include "combat/CombatArenaHudPortrait.h"
#include "combat/CombatArenaPlayArea.h"
#include "combat/CombatArenaSpace.h"
#include "combat/CombatEvents.h"
#include "combat/CombatNotifications.h"
#include "combat/CombatRunner.h"
#include "common/CheckedAt.h"
#include "common/DLog.h"
#include "common/Localization/LocalDataManager.h"
#include "common/Notif/NC.h"
#include "view/AugmentedNode.h"
#include "view/Button.h"
#include "view/Label.h"
#include "view/View.h"

namespace Vrn::Combat::UI {

namespace {

Notif::NC<Notif::Generic>& notes() { return Notif::NC<Notif::Generic>::instance(); }

// Shows or hides a named descendant; nothing when it is missing.
void setDescendantVisible(sg::Node* root, const char* name, bool visible)
{
    if (auto* child = AugmentedNode::findChild<AugmentedNode>(root, name)) child->asNode()->setVisible(visible);
}

}  // namespace

void ArenaHudVC::cascadeBelow(sg::Node* node, bool colour)
{
    node->setCascadeOpacityEnabled(true);
    if (colour) node->setCascadeColorEnabled(true);
    for (sg::Node* child : node->getChildNodesConst()) cascadeBelow(child, colour);
}

ArenaHudVC::ArenaHudVC(ArenaPlayArea* playArea)
    : TutorialEnabledVC(kScreenName), m_lifetime(std::make_shared<Lifetime::tag>()), m_playArea(playArea)
{
    setName(kScreenName);
    notes().subscribe<Event::JsonsReady>(
        LifetimeCallback<void(const Event::JsonsReady&)>(&ArenaHudVC::onJsonsReady, *this));
    notes().subscribe<Event::Start>(LifetimeCallback<void(const Event::Start&)>(&ArenaHudVC::onStart, *this));
    notes().subscribe<ActiveAttackerChanged>(
        LifetimeCallback<void(const ActiveAttackerChanged&)>(&ArenaHudVC::onActiveAttackerChanged, *this));
}

ArenaHudVC::~ArenaHudVC()
{
    notes().unsubscribe(this);
    m_lifetime.reset();
}

MultiDownloadRequest::Descriptors ArenaHudVC::getRequiredAssets()
{
    const auto& overrides = UIJson::OverrideManager::instance();
    return {AssetDescriptor(overrides.getJsonFilename(kLayoutId, kLayoutFile), 2, 0),
            AssetDescriptor(overrides.getJsonFilename(kTurnCellLayoutId, kTurnCellLayoutFile), 2, 0)};
}

Runner* ArenaHudVC::runner() const
{
    if (!m_playArea || !m_playArea->getArenaSpace()) return nullptr;
    return m_playArea->getArenaSpace()->runner();
}

// ---- notes of the screen ----

void ArenaHudVC::onJsonsReady(const Event::JsonsReady&)
{
    Notif::Dispatcher<Event::JsonsReady>::instance().removeLifetime(this);
    loadView(UIJson::OverrideManager::instance().getJsonFilename(kLayoutId, kLayoutFile), false);
}

void ArenaHudVC::onStart(const Event::Start&)
{
    Notif::Dispatcher<Event::Start>::instance().removeLifetime(this);
    auto& centre = notes();
    centre.subscribe<CombatUI::DialogBegan>(LifetimeCallback<void()>(&ArenaHudVC::onDialogBegan, *this));
    centre.subscribe<CombatUI::DialogEnded>(LifetimeCallback<void()>(&ArenaHudVC::onDialogEnded, *this));
    centre.subscribe<Event::PlayerIntro>(LifetimeCallback<void()>(&ArenaHudVC::onPlayerIntro, *this));
    centre.subscribe<ProcFailed>(LifetimeCallback<void(const ProcFailed&)>(&ArenaHudVC::onProcFailed, *this));
    centre.subscribe<MeterChanged>(LifetimeCallback<void(const MeterChanged&)>(&ArenaHudVC::onMeterChanged, *this));
    centre.subscribe<MeterChangeTicked>(
        LifetimeCallback<void(const MeterChangeTicked&)>(&ArenaHudVC::onMeterChangeTicked, *this));
    centre.subscribe<StatusEffectChanged>(
        LifetimeCallback<void(const StatusEffectChanged&)>(&ArenaHudVC::onStatusEffectChanged, *this));
    centre.subscribe<StatusEffectTicked>(
        LifetimeCallback<void(const StatusEffectTicked&)>(&ArenaHudVC::onStatusEffectTicked, *this));
    centre.subscribe<CombatantsDefeated>(
        LifetimeCallback<void(const CombatantsDefeated&)>(&ArenaHudVC::onCombatantsDefeated, *this));
    centre.subscribe<SyncTurns>(LifetimeCallback<void(const SyncTurns&)>(&ArenaHudVC::onSyncTurns, *this));
    centre.subscribe<TurnWarning>(LifetimeCallback<void(const TurnWarning&)>(&ArenaHudVC::onTurnWarning, *this));
    centre.subscribe<UltimateActivated>(
        LifetimeCallback<void(const UltimateActivated&)>(&ArenaHudVC::onUltimateActivated, *this));
    centre.subscribe<CombatAnimation::CombatantsDefeatedEnded>(
        LifetimeCallback<void(const CombatAnimation::CombatantsDefeatedEnded&)>(&ArenaHudVC::onCombatantsDefeatedEnded,
                                                                               *this));
    centre.subscribe<Event::TurnOrderUpdated>(
        LifetimeCallback<void(const Event::TurnOrderUpdated&)>(&ArenaHudVC::onTurnOrderUpdated, *this));
    centre.subscribe<Event::HideTurnOrder>(LifetimeCallback<void()>(&ArenaHudVC::onHideTurnOrder, *this));
    centre.subscribe<Event::ShowTurnOrder>(LifetimeCallback<void()>(&ArenaHudVC::onShowTurnOrder, *this));
    centre.subscribe<FlashActive>(LifetimeCallback<void(const FlashActive&)>(&ArenaHudVC::onFlashActive, *this));
    centre.subscribe<DisplayText>(LifetimeCallback<void(const DisplayText&)>(&ArenaHudVC::onDisplayText, *this));
}

void ArenaHudVC::onDialogBegan()
{
    if (View* view = getView()) view->setVisible(false);
}

void ArenaHudVC::onDialogEnded()
{
    if (View* view = getView()) view->setVisible(true);
}

// ---- the view ----

void ArenaHudVC::onViewLoaded()
{
    View* root = getView();
    // Touches that hit no widget go on to the arena.
    setBlocksTouches(false);

    m_queueSlider = AugmentedNode::getChild<View>(root, "queue_slider");
    m_queueSlider->setCascadeOpacityEnabled(true);
    m_queueSlider->setOpacity(0);
    m_queueSlider->setVisible(false);
    for (sg::Node* child : m_queueSlider->getChildNodesConst()) child->setCascadeOpacityEnabled(true);
    m_queueSliderPosition = m_queueSlider->getPositionRef();
    m_queueSlider->setPositionFromVec2(sg::Vec2(m_queueSliderPosition.x,
                                                m_queueSliderPosition.y + m_queueSlider->getContentSize().height));

    m_pauseToggle = AugmentedNode::getChild<Button>(root, "pause_toggle");
    m_speedToggle = AugmentedNode::getChild<Button>(root, "speed_toggle");
    m_autoToggle = AugmentedNode::getChild<Button>(root, "auto_toggle");
    setButtonCallbackOn(m_pauseToggle.get(), SafeCallback<void()>([](ArenaHudVC& self) { self.togglePause(); }, *this));
    setButtonCallbackOn(m_speedToggle.get(), SafeCallback<void()>([](ArenaHudVC& self) { self.cycleSpeed(); }, *this));
    setButtonCallbackOn(m_autoToggle.get(),
                        SafeCallback<void()>([](ArenaHudVC& self) { self.toggleAutoPlay(); }, *this));
    setDescendantVisible(m_autoToggle.get(), "autoplay_off", true);
    setDescendantVisible(m_autoToggle.get(), "autoplay_on", false);

    for (auto [name, label] : {std::pair{"remaining_turns", &m_remainingTurnsLabel},
                               std::pair{"label_display_text", &m_displayTextLabel}}) {
        Label* found = AugmentedNode::getChild<Label>(root, name);
        cascadeBelow(found, true);
        found->setVisible(false);
        *label = found;
    }

    if (Runner* current = runner()) {
        updateSpeedControls(static_cast<PlaybackSpeed>(current->playbackSpeed()));
        updateAutoPlayToggle(current->autoUltimates());
    }

    loadTurnCells();

    View* hintHolder = View::create();
    m_hintModal = std::make_shared<HintContextModal>(hintHolder);
    root->attachChildWithOrder(hintHolder, kHintOrder);
}

void ArenaHudVC::loadTurnCells()
{
    View* cells = AugmentedNode::getChild<View>(m_queueSlider.get(), "cells");
    for (sg::Node* placeholder : cells->getChildNodesConst()) placeholder->setVisible(false);
    const std::string cellFile =
        UIJson::OverrideManager::instance().getJsonFilename(kTurnCellLayoutId, kTurnCellLayoutFile);
    m_turnSlots.reserve(kTurnCells);
    const float width = cells->getContentSize().width;
    for (size_t i = 0; i < kTurnCells; ++i) {
        View* cell = View::create();
        cell->loadJsonFile(cellFile, cells, nullptr);
        cell->setAnchor(sg::Vec2(0.5f, 0.5f));
        const sg::Size& size = cell->getContentSize();
        const float gap = (width - float(kTurnCells) * size.width) / float(kTurnCells - 1);
        cell->setPositionFromVec2(
            sg::Vec2(size.width / 2.0f + float(i) * (size.width + gap), size.height / 2.0f));
        cell->setVisible(false);
        cells->attachChild(cell);
        m_turnSlots.emplace_back(cell);
    }
    if (m_turnSlots.empty()) return;
    const float firstX = VRN_CHECKED_AT(m_turnSlots, 0).getCell()->getPositionRef().x;
    for (const char* caretName : {"caret_up", "caret_dn"}) {
        auto* caret = AugmentedNode::findChild<AugmentedNode>(cells, caretName);
        if (!caret) continue;
        sg::Node* node = caret->asNode();
        node->setPositionFromVec2(sg::Vec2(firstX, node->getPositionRef().y));
        node->setLocalOrder(100);
        node->setVisible(true);
    }
}

// ---- toggles ----

void ArenaHudVC::togglePause()
{
    Runner* current = runner();
    if (!current) return;
    const auto speed = static_cast<PlaybackSpeed>(current->playbackSpeed());
    PlaybackSpeed next = PlaybackSpeed::Paused;
    if (speed != PlaybackSpeed::Paused) {
        m_prevSpeed = speed;
    } else {
        // A battle that began paused has nothing stored: it resumes at normal speed.
        next = m_prevSpeed.value_or(PlaybackSpeed::Normal);
        m_prevSpeed.reset();
    }
    current->setPlaybackSpeed(static_cast<int32_t>(next));
    updateSpeedControls(next);
}

void ArenaHudVC::cycleSpeed()
{
    Runner* current = runner();
    if (!current) return;
    PlaybackSpeed next = PlaybackSpeed::Normal;
    switch (static_cast<PlaybackSpeed>(current->playbackSpeed())) {
    case PlaybackSpeed::Paused:
    case PlaybackSpeed::Bonkers: next = PlaybackSpeed::Normal; break;
    case PlaybackSpeed::Normal: next = PlaybackSpeed::Fast; break;
    case PlaybackSpeed::Fast: next = PlaybackSpeed::Bonkers; break;
    default: VRN_FAIL("Unhandled speed (%s)", std::to_string(current->playbackSpeed()).c_str());
    }
    current->setPlaybackSpeed(static_cast<int32_t>(next));
    updateSpeedControls(next);
}

void ArenaHudVC::toggleAutoPlay()
{
    Runner* current = runner();
    if (!current) return;
    current->setAutoUltimates(!current->autoUltimates());
    updateAutoPlayToggle(current->autoUltimates());
}

void ArenaHudVC::updateSpeedControls(PlaybackSpeed speed)
{
    const bool paused = speed == PlaybackSpeed::Paused;
    setDescendantVisible(m_pauseToggle.get(), "play", paused);
    setDescendantVisible(m_pauseToggle.get(), "pause", !paused);
    const char* token = "SPD_PAUSED";
    if (speed == PlaybackSpeed::Bonkers) token = "SPD_400";
    else if (speed == PlaybackSpeed::Fast) token = "SPD_200";
    else if (speed == PlaybackSpeed::Normal) token = "SPD_100";
    if (auto* label = AugmentedNode::findChild<Label>(m_speedToggle.get(), "label_speed"))
        label->setText(LocalDataManager::getInstance().localize(token));
    m_speedToggle->setEnabled(!paused);
    m_autoToggle->setEnabled(!paused);
}

void ArenaHudVC::updateAutoPlayToggle(bool on)
{
    setDescendantVisible(m_autoToggle.get(), "autoplay_on", on);
    setDescendantVisible(m_autoToggle.get(), "autoplay_off", !on);
}

// ---- hints and fingers ----

void ArenaHudVC::showHintContext(const HintContextParams& params)
{
    m_activeDialogue = params.m_dialogue;
    if (m_hintModal) m_hintModal->showHintContext(params);
}

void ArenaHudVC::hideHintContext(const std::string& dialogueId)
{
    if (!m_activeDialogue) return;
    if (!m_activeDialogue->m_id.empty() && m_activeDialogue->m_id != dialogueId) return;
    updateObjectiveProgress("combatDialogHidden", m_activeDialogue->m_id, 1, 0);
    m_activeDialogue = nullptr;
    if (!m_hintModal) return;
    m_hintModal->setPersistent(false);
    m_hintModal->hideBubble();
}

void ArenaHudVC::showFingerById(const std::string& id)
{
    const FingerInfo* info = FingerInfoFactory::instance().getConfig(id);
    if (info && info->m_isHintContext) return;
    TutorialEnabledVC::showFingerById(id);
}

}  // namespace Vrn::Combat::UI
