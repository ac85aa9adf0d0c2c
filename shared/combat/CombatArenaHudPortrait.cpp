#include "combat/CombatArenaHudPortrait.h"

#include <string>

#include "2d/ActionAppearance.h"
#include "2d/ActionInstant.h"
#include "2d/ActionInterval.h"
#include "UIJsonOverrideManager.h"
#include "UpdateProgressHelper.h"
#include "combat/CombatCombatant.h"
#include "combat/CombatEvents.h"
#include "combat/CombatNotifications.h"
#include "combat/CombatTypes.h"
#include "combat/CombatUIUtils.h"
#include "common/DLog.h"
#include "common/JsonCache.h"
#include "common/JsonMap.h"
#include "common/Localization/LocalDataManager.h"
#include "common/Notif/NC.h"
#include "core/Asset/AssetDescriptor.h"
#include "view/Button.h"
#include "view/Label.h"
#include "view/ProgressLinear.h"
#include "view/Sprite.h"

namespace Vrn::Combat::UI {

namespace {

constexpr int32_t kLabelTag = 100;
constexpr int32_t kHitTag = 101;
constexpr float kBarSeconds = 0.5f;
constexpr uint8_t kDefeatedOpacity = 63;
const sg::Color3B kWhite(255, 255, 255);

Notif::NC<Notif::Generic>& nc() { return Notif::NC<Notif::Generic>::instance(); }

std::string layoutFile()
{
    return UIJson::OverrideManager::instance().getJsonFilename("NuCombatPortraits", "tvk2p0_combat_hud_portrait.json");
}

// 0 for a meter without a maximum: a combatant may have no energy at all.
float percentOf(int64_t value, int64_t total)
{
    if (total <= 0) return 0.0f;
    return 100.0f * float(value) / float(total);
}

void setChildVisible(sg::Node* root, const char* name, bool visible)
{
    if (auto* child = AugmentedNode::findChild<sg::Node>(root, name)) child->setVisible(visible);
}

void cascadeOpacity(sg::Node* node)
{
    node->setCascadeOpacityEnabled(true);
    for (sg::Node* child : node->getChildNodesConst()) cascadeOpacity(child);
}

}  // namespace

MultiDownloadRequest::Descriptors ArenaHudPortrait::neededAssets()
{
    return {AssetDescriptor(layoutFile(), 2, 0)};
}

sg::Size ArenaHudPortrait::layoutSize()
{
    const JsonMap& document = JsonCache::registry().get(layoutFile());
    const JsonMap view = document.getMapOr("view", JsonMap());
    return sg::Size(view.getFloatOr("width", 0.0f), view.getFloatOr("height", 0.0f));
}

scene_ptr<ArenaHudPortrait> ArenaHudPortrait::create(const Ant& combatant, bool ultimatesEnabled)
{
    auto* portrait = new ArenaHudPortrait(combatant, ultimatesEnabled);
    portrait->autorelease();
    scene_ptr<ArenaHudPortrait> held(portrait);
    portrait->loadJsonFile(layoutFile(), nullptr, {});
    if (!portrait->init()) return {};
    return held;
}

ArenaHudPortrait::ArenaHudPortrait(const Ant& combatant, bool ultimatesEnabled)
    : m_ant(&combatant), m_ultimatesEnabled(ultimatesEnabled)
{
}

ArenaHudPortrait::~ArenaHudPortrait() = default;

bool ArenaHudPortrait::init()
{
    if (!View::init()) return false;
    sg::Node* root = this;
    m_labelCrit = AugmentedNode::getChild<Label>(root, "label_crit");
    m_labelSuper = AugmentedNode::getChild<Label>(root, "label_super");
    m_labelSuper->setGlobalOrder(100.0f);
    m_healthFill = AugmentedNode::getChild<ProgressLinear>(root, "health_fill");
    m_specialFill = AugmentedNode::getChild<ProgressLinear>(root, "special_fill");
    if (!m_ultimatesEnabled) setChildVisible(root, "ult_frame", false);
    m_hitOverlay = AugmentedNode::getChild<sg::Node>(root, "hit_overlay");
    m_superBgFlickerOverlay = AugmentedNode::getChild<sg::Node>(root, "super_bg_flicker_overlay");
    m_specialBurstSpinner = AugmentedNode::getChild<sg::Node>(root, "notification_spinner_special_burst");
    if (auto* powers = AugmentedNode::findChild<View>(root, "powers")) powers->setVisible(false);
    m_ultButton = AugmentedNode::getChild<Button>(root, "ult_btn");
    m_ultButton->setGreyWhenDisabled(false);
    m_ultButton->setEnabled(false);
    nc().subscribe<UltimateActivated>(
        LifetimeCallback<void(const UltimateActivated&)>(&ArenaHudPortrait::onUltimateActivated, *this));
    m_selected = AugmentedNode::getChild<sg::Node>(root, "selected");
    m_selected->setVisible(false);
    resetDisplay();
    m_healthFill->setTargetPercent(100.0f * m_ant->getHealthFraction());
    UIUtils::updateLifeBarColor(m_healthFill.get());
    updateEnergy(m_ant->getEnergy(), m_ant->getMaxEnergy());
    cascadeOpacity(this);
    return true;
}

bool ArenaHudPortrait::showsUltimate() const
{
    return m_ultimatesEnabled && m_ant->hasUltimate();
}

void ArenaHudPortrait::resetDisplay()
{
    m_labelCrit->setVisible(false);
    m_labelSuper->setVisible(false);
    m_healthFill->setVisible(true);
    m_healthFill->setTargetPercent(100.0f);
    UIUtils::updateLifeBarColor(m_healthFill.get());
    m_specialFill->setVisible(showsUltimate());
    m_specialFill->setTargetPercent(0.0f);
    m_hitOverlay->setVisible(false);
    m_superBgFlickerOverlay->setVisible(false);
    m_specialBurstSpinner->setVisible(false);
    setChildVisible(this, "bg_single", !showsUltimate());
    setChildVisible(this, "bg_double", showsUltimate());
    setUltimateEnabled(false);
}

void ArenaHudPortrait::updateMeter(MeterChangeType type, int64_t started, int64_t ended, int64_t total)
{
    switch (type) {
        case MeterChangeType::Damage:
            showDamage(started, ended, total);
            return;
        case MeterChangeType::Heal:
            showHeal(started, ended, total);
            return;
        case MeterChangeType::Energy:
            if (started != ended) updateEnergy(ended, total);
            return;
    }
    VRN_FAIL("Unhandled MeterChangeType [%d]", static_cast<int>(type));
}

void ArenaHudPortrait::animateHealth(int64_t started, int64_t ended, int64_t total)
{
    m_healthFill->setPercentage(percentOf(ended, total), true, true, kBarSeconds, ended >= started);
    // The tint follows the value the bar shows now, where the animation starts.
    UIUtils::updateLifeBarColor(m_healthFill.get());
}

void ArenaHudPortrait::showHeal(int64_t started, int64_t ended, int64_t total)
{
    m_healthFill->stopAllNodeActions();
    animateHealth(started, ended, total);
}

void ArenaHudPortrait::showDamage(int64_t started, int64_t ended, int64_t total)
{
    animateHealth(started, ended, total);
    m_hitOverlay->setVisible(true);
    m_hitOverlay->setOpacity(0);
    m_hitOverlay->stopActionWithTag(kHitTag);
    sg::Action* flash = sg::Sequence::make(sg::DelayTime::make(0.3f), sg::FadeIn::make(0.2f), sg::DelayTime::make(0.5f),
                                           sg::FadeOut::make(0.1f), sg::Hide::make());
    flash->setTag(kHitTag);
    m_hitOverlay->runNodeAction(flash);
}

void ArenaHudPortrait::updateEnergy(int64_t current, int64_t max)
{
    if (!showsUltimate()) return;
    // Without a maximum there is nothing to charge: the bar stays empty and never ready.
    if (max > 0 && current == max) {
        playUltimateReady();
        setUltimateEnabled(true);
    } else {
        hideReadyLabel();
    }
    m_specialFill->setTargetPercent(percentOf(current, max));
}

void ArenaHudPortrait::hideReadyLabel()
{
    m_labelSuper->stopAllNodeActions();
    m_labelSuper->setColor(kWhite);
    m_labelSuper->setVisible(false);
}

void ArenaHudPortrait::playUltimateReady()
{
    if (!m_ultimatesEnabled) return;
    m_labelSuper->stopAllNodeActions();
    m_labelSuper->setVisible(true);
    m_labelSuper->setOpacity(0);
    sg::Action* fadeIn = sg::FadeIn::make(0.1f);
    fadeIn->setTag(kLabelTag);
    m_labelSuper->runNodeAction(fadeIn);
    sg::Action* blink = sg::RepeatForever::make(
        sg::Sequence::make(sg::DelayTime::make(0.1f), sg::FadeTo::make(0.05f, 127), sg::FadeTo::make(0.05f, 255)));
    blink->setTag(kLabelTag);
    m_labelSuper->runNodeAction(blink);
}

void ArenaHudPortrait::setUltimateEnabled(bool enabled)
{
    if (!showsUltimate()) return;
    if (enabled) updateObjectiveProgress("combatUltimateReady", m_ant->getId(), 1, 0);
    m_ultButton->setGreyWhenDisabled(enabled);
    m_ultButton->setEnabled(enabled);
    const int64_t uid = m_ant->getUid();
    m_ultButton->setTapAction([enabled, uid] {
        if (enabled) nc().post(CombatUI::UltimateActivated{uid});
    });
}

void ArenaHudPortrait::onUltimateActivated(const UltimateActivated& note)
{
    if (!showsUltimate() || note.uid != m_ant->getUid()) return;
    m_ultButton->setGreyedOut(false);
    setUltimateEnabled(false);
}

void ArenaHudPortrait::showMiss()
{
    m_labelCrit->stopActionWithTag(kLabelTag);
    m_labelCrit->setVisible(true);
    m_labelCrit->setOpacity(0);
    m_labelCrit->setText(LocalDataManager::getInstance().localize("COMBAT_MISS"));
    sg::Action* miss = sg::Sequence::make(sg::FadeIn::make(0.2f), sg::DelayTime::make(0.5f), sg::FadeOut::make(0.1f),
                                          sg::Hide::make());
    miss->setTag(kLabelTag);
    m_labelCrit->runNodeAction(miss);
}

void ArenaHudPortrait::showDefeated()
{
    runNodeAction(sg::FadeTo::make(0.1f, kDefeatedOpacity));
    hideReadyLabel();
    if (showsUltimate()) setUltimateEnabled(false);
}

void ArenaHudPortrait::setPortraitImage(const std::string& image)
{
    auto* loader = AugmentedNode::findChild<Sprite>(this, "portrait_loader");
    if (!loader) return;
    if (image.empty()) {
        loader->setVisible(false);
        return;
    }
    loader->setVisible(true);
    loader->setImage("invisible.png", 0);
    loader->loadImage(image, {}, 5, 0);
}

void ArenaHudPortrait::setSelected(bool selected)
{
    if (m_selected) m_selected->setVisible(selected);
}

}  // namespace Vrn::Combat::UI
