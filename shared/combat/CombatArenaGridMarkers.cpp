// The arena play area's grid markers: building them on the formation positions, the attack's
// target waves and the notes that show the active, targeted and healing models.

#include <cmath>

#include "2d/ActionAppearance.h"
#include "2d/ActionEase.h"
#include "2d/ActionInstant.h"
#include "2d/ActionInterval.h"
#include "Locator.h"
#include "combat/CombatArenaGridMarker.h"
#include "combat/CombatArenaPlayAreaNotes.h"
#include "combat/CombatArenaSpace.h"
#include "combat/CombatCombatant.h"
#include "combat/CombatFormation.h"
#include "combat/CombatNotifications.h"
#include "combat/CombatRunner.h"
#include "combat/CombatRunnerTurn.h"
#include "combat/CombatUIUtils.h"
#include "common/DLog.h"
#include "math/Mat4.h"
#include "math/Quaternion.h"
#include "view/Model3D.h"

namespace Vrn::Combat {
namespace {

constexpr float kActiveFade = 0.3f;
constexpr float kGridTargetFade = 0.2f;
constexpr int kGridTargetTag = 55;
constexpr float kWaveSpacing = 1.0f;
constexpr float kFlashIn = 0.6f;
constexpr float kFlashOut = 0.4f;
constexpr float kReturnFade = 0.3f;
constexpr float kEaseRate = 2.0f;

// The rotation whose local z axis lies along the direction, with up (0, 1, 0); none for a
// direction of no length or straight up or down.
sg::Quaternion rotationAlong(const sg::Vec3& direction)
{
    sg::Vec3 z = direction;
    if (z.length() <= 0.0f) return sg::Quaternion::identity();
    z.normalize();
    sg::Vec3 x;
    sg::Vec3::cross(sg::Vec3(0.0f, 1.0f, 0.0f), z, &x);
    if (x.length() <= 1e-6f) return sg::Quaternion::identity();
    x.normalize();
    sg::Vec3 y;
    sg::Vec3::cross(z, x, &y);
    sg::Mat4 m;
    m.m[0] = x.x, m.m[1] = x.y, m.m[2] = x.z;
    m.m[4] = y.x, m.m[5] = y.y, m.m[6] = y.z;
    m.m[8] = z.x, m.m[9] = z.y, m.m[10] = z.z;
    sg::Quaternion q;
    sg::Quaternion::fromMatrix(m, &q);
    return q;
}

void hideAtOnce(Model3D* model)
{
    if (!model) return;
    model->stopAllNodeActions();
    model->setVisible(false);
    model->setOpacity(0);
}

}  // namespace

void setModelShown(Model3D* model, bool shown, float duration)
{
    if (!model) return;
    model->stopAllNodeActions();
    const int opacity = model->getOpacity();
    if (shown) {
        if (duration <= 0.0f || model->getOpacity() == 255) {
            model->setVisible(true);
            model->setOpacity(255);
            return;
        }
        model->runNodeAction(sg::Sequence::make(sg::Show::make(),
                                                UIUtils::fadeToOpacity(opacity, 255, 255, duration)));
        return;
    }
    if (model->isVisible() && duration > 0.0f && model->getOpacity() != 0) {
        model->runNodeAction(
            sg::Sequence::make(UIUtils::fadeToOpacity(opacity, 0, 255, duration), sg::Hide::make()));
        return;
    }
    model->setOpacity(0);
    model->setVisible(false);
}

ArenaPlayArea::GridMarker* ArenaPlayArea::findMarker(int64_t uid) const
{
    for (const auto& marker : m_gridMarkers)
        if (marker->uid() == uid) return marker.get();
    return nullptr;
}

void ArenaPlayArea::initGrid(ArenaSpace& space, const Runner& runner)
{
    if (!m_gridMarkers.empty()) VRN_FAIL("Existing grid isn't empty.");
    for (const auto& [key, slot] : runner.slots()) {
        const FormationInfo& formation = slot.position ? *slot.position : FormationInfo::empty();
        scene_ptr<GridMarker> marker = GridMarker::create(slot.uid, slot.combatant.has_value(), formation);
        if (!m_gridMarkers.insert(marker).second) VRN_FAIL("Failed to insert for uid = %lld", (long long)slot.uid);
        const Locator* locator = space.findLocator(formation.m_gridLoc);
        if (!locator) VRN_FAIL("Missing locator for id = '%s'", formation.m_gridLoc.c_str());
        const sg::Vec3& p = locator->m_position;
        marker->setPosition3D(sg::Vec3(p.x, p.z, p.y));
        marker->setRotationQuaternion(rotationAlong(locator->m_direction));
        sg::Node* ground = m_environment ? static_cast<sg::Node*>(m_environment.get()) : this;
        ground->attachChild(marker.get());
    }
}

// ---- notes ----

void ArenaPlayArea::onActiveAttackerChanged(const UI::ActiveAttackerChanged& note)
{
    const bool known = note.turn && note.turn->combatant;
    const int64_t attacker = known ? note.turn->combatant->getUid() : 0;
    for (const auto& marker : m_gridMarkers) {
        const bool active = known && marker->uid() == attacker;
        setModelShown(marker->activeModel(), active, kActiveFade);
        setModelShown(marker->occupancyModel(), !active, 0.0f);
        setModelShown(marker->targetedModel(), false, 0.0f);
        setModelShown(marker->healingModel(), false, 0.0f);
    }
}

void ArenaPlayArea::onShowGridTargets(const Event::ShowGridTargets& note)
{
    for (const auto& marker : m_gridMarkers) {
        Model3D* model = marker->targetedModel();
        if (!model || !note.uids.count(marker->uid())) continue;
        model->stopActionWithTag(kGridTargetTag);
        sg::Action* fade = sg::Sequence::make(sg::Show::make(), sg::FadeTo::make(kGridTargetFade, 255));
        fade->setTag(kGridTargetTag);
        model->runNodeAction(fade);
    }
}

void ArenaPlayArea::onHideGridTargets(const Event::HideGridTargets& note)
{
    for (const auto& marker : m_gridMarkers) {
        Model3D* model = marker->targetedModel();
        if (!model || !note.uids.count(marker->uid())) continue;
        model->stopActionWithTag(kGridTargetTag);
        sg::Action* fade = sg::Sequence::make(sg::FadeTo::make(kGridTargetFade, 0), sg::Hide::make());
        fade->setTag(kGridTargetTag);
        model->runNodeAction(fade);
    }
}

// ---- the attack's target waves ----

float ArenaPlayArea::showAttackTargets(const TargetLists& lists)
{
    for (const auto& marker : m_gridMarkers) {
        hideAtOnce(marker->targetedModel());
        hideAtOnce(marker->healingModel());
    }
    float delay = 0.0f;
    for (const auto& list : lists) {
        for (const TargetReaction& target : list) {
            GridMarker* marker = findMarker(target.uid);
            if (!marker) continue;
            // Harm flashes the targeted model, help the healing model, dispels nothing.
            Model3D* flash = nullptr;
            switch (target.type) {
            case ReactionType::Damage:
            case ReactionType::Debuff: flash = marker->targetedModel(); break;
            case ReactionType::Heal:
            case ReactionType::Buff: flash = marker->healingModel(); break;
            default: break;
            }
            if (flash) {
                flash->runNodeAction(sg::Sequence::make(
                    sg::DelayTime::make(delay), sg::Show::make(),
                    sg::EaseIn::make(sg::FadeTo::make(kFlashIn, 255), kEaseRate), sg::FadeTo::make(kFlashOut, 0),
                    sg::Hide::make()));
            }
            for (Model3D* model : {marker->occupancyModel(), marker->activeModel()})
                if (model && model->isVisible()) hideAtOnce(model);
        }
        delay += kWaveSpacing;
    }
    const float total = float(lists.size());
    for (const auto& marker : m_gridMarkers) {
        Model3D* occupancy = marker->occupancyModel();
        if (!occupancy) continue;
        occupancy->runNodeAction(sg::Sequence::make(sg::DelayTime::make(total), sg::Show::make(),
                                                    sg::EaseIn::make(sg::FadeTo::make(kReturnFade, 255), kEaseRate)));
    }
    return total;
}

}  // namespace Vrn::Combat
