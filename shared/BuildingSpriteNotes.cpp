// The building sprite's reactions to the building's notes: keyed animations, the scaffold when
// work starts, the opening with its smoke and model swap, smoke on removal and upgrade, in-action
// materials and the door glow.

#include <vector>

#include "Building.h"
#include "BuildingInfo.h"
#include "BuildingNotes.h"
#include "BuildingSprite.h"
#include "DialogNotes.h"
#include "ModelCutouts.h"
#include "2d/ActionAppearance.h"
#include "2d/ActionEase.h"
#include "2d/ActionInterval.h"
#include "3d/Skeleton3D.h"
#include "common/Notif/NC.h"
#include "common/Scene/EngineActions.h"
#include "deco/Animator.h"

namespace Vrn {

namespace {

constexpr float kOpeningFade = 0.3f;
constexpr float kOpeningEaseRate = 2.0f;

}  // namespace

void BuildingSprite::subscribeNotes()
{
    auto& notes = Notif::NC<Notif::Generic>::instance();
    const Building& sender = *m_building;
    auto on = [&]<class Note>(void (*handler)(BuildingSprite&, const Note&)) {
        notes.subscribeFiltered<Note>(LifetimeCallback<void(BuildingSprite&, const Note&)>(handler, *this), sender);
    };
    on.template operator()<PlayBuildingAnimNote>(
        [](BuildingSprite& self, const PlayBuildingAnimNote& n) { self.onPlayBuildingAnim(n.animatorName, n.target); });
    on.template operator()<PauseBuildingAnimNote>(
        [](BuildingSprite& self, const PauseBuildingAnimNote& n) { self.onPauseBuildingAnim(n.animationName); });
    on.template operator()<StopBuildingAnimNote>(
        [](BuildingSprite& self, const StopBuildingAnimNote& n) { self.onStopBuildingAnim(n.animatorName, n.immediate); });
    on.template operator()<StopAllBuildingAnimNote>(
        [](BuildingSprite& self, const StopAllBuildingAnimNote&) { self.onStopAllBuildingAnims(); });
    on.template operator()<BuildingStartedNote>(
        [](BuildingSprite& self, const BuildingStartedNote&) { self.onBuildingStarted(); });
    on.template operator()<BuildingOpenedNote>(
        [](BuildingSprite& self, const BuildingOpenedNote& n) { self.onBuildingOpened(n); });
    on.template operator()<BuildingRemovedNote>(
        [](BuildingSprite& self, const BuildingRemovedNote& n) { self.onBuildingRemoved(n.smoke); });
    on.template operator()<BuildingUpgradeFinishedNote>(
        [](BuildingSprite& self, const BuildingUpgradeFinishedNote&) { self.onBuildingUpgradeFinished(); });
    on.template operator()<UseActionShadersNote>(
        [](BuildingSprite& self, const UseActionShadersNote&) { self.useActionShaders(); });
    on.template operator()<ResetActionShadersNote>(
        [](BuildingSprite& self, const ResetActionShadersNote&) { self.resetActionShaders(); });
    on.template operator()<UpdateDoorGlowVisibilityNote>(
        [](BuildingSprite& self, const UpdateDoorGlowVisibilityNote& n) { self.onUpdateDoorGlowVisibility(n.visible); });
}

// ---- building animators ----

void BuildingSprite::onPlayBuildingAnim(const std::string& key, const std::string& jointPrefix)
{
    std::shared_ptr<Animator>& entry = m_buildingAnimators[key];
    if (!entry)
        entry = std::shared_ptr<Animator>(new Animator(*m_building, this, key),
                                          [](Animator* animator) { animator->release(); });
    entry->setBonePrefix(jointPrefix);
}

void BuildingSprite::onPauseBuildingAnim(const std::string& key)
{
    const auto it = m_buildingAnimators.find(key);
    if (it != m_buildingAnimators.end() && it->second) it->second->setFrozen(true);
}

void BuildingSprite::onStopBuildingAnim(const std::string& key, bool reset)
{
    const auto it = m_buildingAnimators.find(key);
    if (it == m_buildingAnimators.end()) return;
    // The entry leaves the map first: an animator's effects may post notes that reach us again.
    const std::shared_ptr<Animator> animator = std::move(it->second);
    m_buildingAnimators.erase(it);
    if (!animator) return;
    if (reset) animator->resetPrefixedBones();
    animator->clearEffects();
}

void BuildingSprite::onStopAllBuildingAnims()
{
    std::vector<std::string> keys;
    for (const auto& [key, animator] : m_buildingAnimators) keys.push_back(key);
    for (const std::string& key : keys) onStopBuildingAnim(key, true);
}

// ---- work, opening, smoke ----

void BuildingSprite::onBuildingStarted()
{
    onStopAllBuildingAnims();
    showConstructionModel();
}

void BuildingSprite::onBuildingOpened(const BuildingOpenedNote& note)
{
    const BuildingInfo* info = m_building->getBuildingInfo();
    const bool announce = note.smoke && !(info && info->m_isUpgrade);
    Building* building = m_building;
    doSmokeAnimation([announce, building] {
        if (announce) Notif::NC<Notif::Generic>::instance().post(BuildingRevealedNote{building});
    });
    auto* fadeOut = sg::EaseIn::make(sg::FadeOut::make(kOpeningFade), kOpeningEaseRate);
    auto* swap = CallFunc::create([this] { swapModel(); });
    auto* fadeIn = sg::EaseOut::make(sg::FadeIn::make(kOpeningFade), kOpeningEaseRate);
    runNodeAction(sg::Sequence::make({fadeOut, swap, fadeIn}));
}

void BuildingSprite::swapModel()
{
    // Animators and props may still point at joints of the current skeleton until they are
    // stopped or re-bound: the sprite keeps it until its next model has loaded.
    keepSkeleton = false;
    if (getSkeleton()) m_retiredSkeleton = getSkeleton();
    clearModel();
    loadModel();
    setOpacity(0);
    onStopAllBuildingAnims();
    m_building->replayAnimations();
    updatePosition();
    updateRotation();
}

void BuildingSprite::onBuildingRemoved(bool smoke)
{
    if (smoke) doSmokeAnimation({});
}

void BuildingSprite::onBuildingUpgradeFinished()
{
    const BuildingInfo* info = m_building->getBuildingInfo();
    if (!info || info->m_showSmokeAnim) doSmokeAnimation({});
}

void BuildingSprite::onUpdateDoorGlowVisibility(bool visible)
{
    if (loadState() == Loaded) setHiddenAnimLightsVisible(this, visible);
}

}  // namespace Vrn
