// The campus play area's tutorial fingers (on campus entities, placeables and actors; the
// delayed smart finger after a character shortcut), its frame-rate switch and the campus
// camera's height adjustment.
#include <cmath>

#include "Campus.h"
#include "CharacterSpawnNotes.h"
#include "Doober.h"
#include "DooberManager.h"
#include "DooberSprite.h"
#include "DooberTypes.h"
#include "FingerInfoFactory.h"
#include "FingerNode.h"
#include "SmartFingerRulesFactory.h"
#include "ZOActor.h"
#include "ZOPlayArea.h"
#include "ZOPlayAreaNotes.h"
#include "base/Director.h"
#include "core/CountdownTimer.h"
#include "deco/Placeable.h"
#include "deco/TooltipLayer.h"
#include "view/ArcBallCamera.h"

namespace Vrn {

namespace {

constexpr int32_t kSmartFingerTimerTag = 500300;
constexpr double kHighFrameInterval = 1.0 / 60.0;
constexpr double kNormalFrameInterval = 1.0 / 30.0;
constexpr float kFingerScale = 1.0f;
constexpr float kDooberFingerZ = 1.0f;
const sg::Vec3 kNoOffset(0.0f, 0.0f, 0.0f);

bool isFrameInterval(double interval, double wanted)
{
    return std::fabs(interval - wanted) < 1e-9;
}

}  // namespace

// ---- tutorial fingers

sg::Node* ZOPlayArea::fingerTargetNode(const std::string& id)
{
    if (!m_campus || id.empty()) return nullptr;
    if (const std::shared_ptr<ZOActor> entity = m_campus->findEntityByConfigId(id))
        if (sg::Node* node = findNodeForEntity(entity.get(), false)) return node;
    const std::vector<Placeable*> placeables = m_campus->getPlaceablesWithId(id);
    if (!placeables.empty()) return findNodeForEntity(placeables.front(), true);
    return nullptr;
}

sg::Node* ZOPlayArea::dooberFingerNode(const std::string& id)
{
    for (const auto& [doober, sprite] : DooberManager::local().spritesFor(DooberSpaceType::Campus))
        if (doober && sprite && "Doober" + floaterTypeName(doober->floaterType()) == id) return sprite;
    return nullptr;
}

void ZOPlayArea::onShowFingerPlayspace(const ShowFingerPlayspaceNote& note)
{
    const FingerInfo* info = FingerInfoFactory::instance().getConfig(note.fingerId);
    sg::Node* start = fingerTargetNode(info->m_startId);
    if (!start) {
        // Only a single finger points at a doober.
        if (sg::Node* doober = dooberFingerNode(info->m_startId))
            if (FingerNode* finger = createTapFingerOnNode3D(doober, info->m_isConstant, kNoOffset, kFingerScale))
                finger->setPositionZ(kDooberFingerZ);
        return;
    }
    if (info->m_endId.empty()) {
        createTapFingerOnNode3D(start, info->m_isConstant, info->m_startOffset3D, kFingerScale);
        return;
    }
    if (sg::Node* end = fingerTargetNode(info->m_endId))
        createDragFinger(start, end, info->m_isConstant, info->m_startOffset, info->m_endOffset, info->m_duration,
                         kFingerScale);
}

void ZOPlayArea::onRemoveFingerPlayspace(const RemoveFingerPlayspaceNote&)
{
    removeAllFingers();
}

void ZOPlayArea::onShowFingerOnActor(const ShowFingerOnActor& note)
{
    if (!m_campus) return;
    const std::shared_ptr<ZOActor> actor = m_campus->findEntityById(note.actorId);
    if (!actor) return;
    // It stands still under the finger.
    actor->clearBehaviors();
    if (sg::Node* node = findNodeForEntity(actor.get(), false))
        createTapFingerOnNode3D(node, false, kNoOffset, kFingerScale);
}

void ZOPlayArea::onCharacterShortcutSmartFinger(const CharacterShortcutSmartFingerNote& note)
{
    const SmartFingerRules* rules =
        SmartFingerRulesFactory::instance().rulesForType(SmartFingerKinds::CharacterShortcut);
    if (!rules) return;
    const std::weak_ptr<Lifetime::tag> alive = m_playLifetime.token();
    const std::string characterId = note.characterId;
    CountdownTimer* timer = CountdownTimer::create(
        [this, alive, characterId](double progress) {
            if (progress >= 1.0 && !alive.expired()) showSmartFingerOnCharacter(characterId);
        },
        rules->m_delay);
    if (!timer) return;
    timer->start(rules->m_delay, rules->m_delay);
    attachChildWithTag(timer, 0, kSmartFingerTimerTag);
}

void ZOPlayArea::showSmartFingerOnCharacter(const std::string& characterId)
{
    if (SmartFingerRulesFactory::instance().shouldShowFinger(SmartFingerKinds::CharacterShortcut) && m_campus)
        if (const std::shared_ptr<ZOActor> character = m_campus->findEntityByConfigId(characterId))
            if (sg::Node* node = findNodeForEntity(character.get(), false))
                createTapFingerOnNode3D(node, false, kNoOffset, kFingerScale);

    auto* timer = dynamic_cast<CountdownTimer*>(findChildByTag(kSmartFingerTimerTag));
    if (!timer) return;
    timer->stop();
    // Kept until the next one retires: this may run inside the timer's own tick.
    m_retiredFingerTimer = timer;
    removeChildNode(timer, true);
}

// ---- frame rate and camera height

void ZOPlayArea::onFrameRateAdjust(const FrameRateAdjustNote& note)
{
    sg::Director* director = sg::Director::getInstance();
    const double interval = director->getFrameInterval();
    if (note.adjust) {
        if (!isFrameInterval(interval, kHighFrameInterval)) director->setFrameInterval(kHighFrameInterval);
        return;
    }
    if (isFrameInterval(interval, kNormalFrameInterval)) return;
    // A character followed by the camera keeps the high rate.
    if (m_campus)
        for (const std::shared_ptr<ZOActor>& character : m_campus->characterList())
            if (character && character->isFollowingCamera()) return;
    director->setFrameInterval(kNormalFrameInterval);
}

void ZOPlayArea::onEnableCameraHeightAdjustment(const EnableCameraHeightAdjustmentNote& note)
{
    if (m_mainCamera) m_mainCamera->setFloorClamp(note.referenceHeight, note.zoomThreshold);
}

void ZOPlayArea::onDisableCameraHeightAdjustment()
{
    if (m_mainCamera) m_mainCamera->clearFloorClamp();
}

// ---- tooltips

void ZOPlayArea::onTooltipVisibility(const TooltipVisibilityNote& note)
{
    if (m_tooltipLayer) m_tooltipLayer->setVisible(note.visible);
}

}  // namespace Vrn
