#include "combat/CombatAntTooltip.h"

#include <cmath>
#include <cstdlib>
#include <string>

#include "2d/ActionAppearance.h"
#include "2d/ActionInstant.h"
#include "2d/ActionInterval.h"
#include "2d/ActionTransform.h"
#include "UIJsonOverrideManager.h"
#include "ZOPlayer.h"
#include "combat/CombatAntActor.h"
#include "combat/CombatArena.h"
#include "combat/CombatArenaSpace.h"
#include "combat/CombatCombatant.h"
#include "combat/CombatNotifications.h"
#include "combat/CombatRunner.h"
#include "combat/CombatUIUtils.h"
#include "common/DLog.h"
#include "common/Notif/NC.h"
#include "common/Scene/IsoMath.h"
#include "core/Asset/AssetDescriptor.h"
#include "deco/StickyBillboardTooltip.h"
#include "view/Label.h"
#include "view/ProgressLinear.h"
#include "view/View.h"

namespace Vrn::Combat {

namespace {

constexpr float kBarSeconds = 0.5f;
constexpr float kStaggerSeconds = 0.05f;
constexpr int kNumberDrawOrder = 10;

Notif::NC<Notif::Generic>& nc() { return Notif::NC<Notif::Generic>::instance(); }

Runner& arenaRunner()
{
    Runner* runner = ZOPlayer::getLocal()->arenaSpace().runner();
    if (!runner) VRN_FAIL("Combat ArenaSpace has no runner.");
    return *runner;
}

void showLabel(sg::Node* root, const char* name, const std::string* text)
{
    if (text) {
        auto* label = AugmentedNode::getChild<Label>(root, name);
        label->setVisible(true);
        label->setText(*text);
        return;
    }
    AugmentedNode::getChild<sg::Node>(root, name)->setVisible(true);
}

}  // namespace

std::string AntTooltip::layoutFile()
{
    return UIJson::OverrideManager::instance().getJsonFilename("NuCombatTooltip", "tvk2p0_combat_life_tooltip.json");
}

std::string AntTooltip::scrollingTextFile()
{
    return UIJson::OverrideManager::instance().getJsonFilename("NuCombatScrollingText",
                                                               "tvk2p0_combat_life_tooltip_text.json");
}

MultiDownloadRequest::Descriptors AntTooltip::neededAssets()
{
    return {AssetDescriptor(layoutFile(), 2, 0), AssetDescriptor(scrollingTextFile(), 2, 0)};
}

AntTooltip::AntTooltip(const TooltipDetails& details, const AntActor* actor) : View3DTooltip(details), m_actor(actor)
{
    View* view = View::create();
    m_view = scene_ptr<View>(view);
    view->setContentSize(sg::Size(100.0f, 100.0f));
    view->setVisible(false);
    view->loadJsonFile(layoutFile(), nullptr, [this, alive = m_lifetime.token()] {
        if (!alive.expired()) onLayoutReady();
    });
    setView(view);
}

AntTooltip::~AntTooltip() = default;

void AntTooltip::onLayoutReady()
{
    sg::Node* root = m_view.get();
    m_view->setVisible(true);
    m_lifeFill = AugmentedNode::findChild<ProgressLinear>(root, "life_fill");
    m_ultFill = AugmentedNode::findChild<ProgressLinear>(root, "ult_fill");
    if (m_ultFill) m_ultFill->setTargetPercent(0.0f);
    if (m_lifeFill) m_lifeFill->setTargetPercent(100.0f);
    UIUtils::updateLifeBarColor(m_lifeFill);
    m_scrollable = scene_ptr<View>(AugmentedNode::findChild<View>(root, "scrollable"));
    Runner& runner = arenaRunner();
    const Ant& ant = runner.combatantAt(m_actor->getUid());
    const bool ultimates = runner.arenaInfo() && runner.arenaInfo()->m_ultimatesEnabled;
    if (!ultimates || !ant.hasUltimate()) {
        if (auto* frame = AugmentedNode::findChild<sg::Node>(root, "ult_frame")) frame->setVisible(false);
    }
    UIUtils::updateStatusEffects(*m_view, ant);
    subscribe();
}

void AntTooltip::subscribe()
{
    nc().subscribe<UI::MeterChanged>(
        LifetimeCallback<void(const UI::MeterChanged&)>(&AntTooltip::onMeterChanged, *this));
    nc().subscribe<UI::StatusEffectChanged>(
        LifetimeCallback<void(const UI::StatusEffectChanged&)>(&AntTooltip::onStatusEffectChanged, *this));
}

void AntTooltip::onMeterChanged(const UI::MeterChanged& note)
{
    if (!note.combatant || note.combatant->getUid() != m_actor->getUid()) return;
    // A meter without a maximum (a combatant without energy) shows empty and floats nothing.
    const bool measurable = note.maxValue > 0;
    const float percent = measurable ? float(note.newValue) / float(note.maxValue) * 100.0f : 0.0f;
    const bool wrap = note.newValue >= note.oldValue;
    if (note.type == MeterChangeType::Damage || note.type == MeterChangeType::Heal) {
        if (m_lifeFill) {
            m_lifeFill->stopAllNodeActions();
            m_lifeFill->setPercentage(percent, true, true, kBarSeconds, wrap);
            UIUtils::updateLifeBarColor(m_lifeFill);
        }
    } else {
        if (m_ultFill) {
            m_ultFill->setTargetPercent(percent);
            m_ultFill->setPercentage(percent, true, true, kBarSeconds, wrap);
        }
        return;
    }
    if (measurable) floatNumber(note);
}

void AntTooltip::floatNumber(const UI::MeterChanged& note)
{
    View* container = m_scrollable ? m_scrollable.get() : m_view.get();
    View* text = container->createChildView(scrollingTextFile());
    if (!text) return;
    const float rise = container->getContentSize().height;
    text->setGlobalOrder(float(kNumberDrawOrder));
    text->setPositionY(-0.5f * rise);
    text->setCascadeOpacityEnabled(true);
    for (sg::Node* child : text->getChildNodesConst()) {
        child->setVisible(false);
        child->setCascadeOpacityEnabled(true);
    }
    text->setOpacity(0);

    const std::string amount =
        std::to_string(std::llabs(note.newValue - note.oldValue) + std::llabs(note.excess));
    sg::Node* root = text;
    if (note.type == MeterChangeType::Heal) {
        showLabel(root, "label_heal", &amount);
    } else {
        if (note.critical) showLabel(root, "label_critical", nullptr);
        if (note.effectiveness == Effectiveness::Ineffective) showLabel(root, "label_ineffective", nullptr);
        if (note.effectiveness == Effectiveness::Effective) showLabel(root, "label_effective", nullptr);
        showLabel(root, note.critical ? "label_crit_damage" : "label_normal_damage", &amount);
    }

    const float delay = kStaggerSeconds * float(container->getChildNodesConst().size());
    auto* fades = sg::Sequence::make(sg::FadeIn::make(0.04f), sg::DelayTime::make(0.64f), sg::FadeOut::make(0.15f));
    auto* move = sg::MoveBy::make(0.8f, sg::Vec2(0.0f, rise));
    text->runNodeAction(sg::Sequence::make(sg::DelayTime::make(delay), sg::Spawn::make(fades, move),
                                           sg::RemoveSelf::make(true)));
}

void AntTooltip::onStatusEffectChanged(const UI::StatusEffectChanged& note)
{
    if (!note.combatant || note.combatant->getUid() != m_actor->getUid()) return;
    const Ant& ant = arenaRunner().combatantAt(m_actor->getUid());
    UIUtils::updateStatusEffects(*m_view, ant);
}

void AntTooltip::updatePosition()
{
    // The details' height offset already carries the actor's elevation.
    sg::Vec3 point = playSpaceTo3D(m_actor->getPosition(), 0.0f);
    point.y += m_actor->getTooltipOffset3DY() + getDetails().height + getDetails().heightOffset;
    setPosition3D(point);
}

}  // namespace Vrn::Combat
