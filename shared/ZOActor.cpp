#include "ZOActor.h"

#include <algorithm>
#include <climits>
#include <cmath>

#include "Campus.h"
#include "CharacterSequenceRunner.h"
#include "CharacterSkinFactory.h"
#include "GameLogicParameters.h"
#include "ProceduralSequence.h"
#include "ZOActorInfo.h"
#include "ZOActorNotes.h"
#include "ZOPlayArea.h"
#include "ZOPlayAreaNotes.h"
#include "common/CLog.h"
#include "common/Notif/NC.h"
#include "common/DLog.h"
#include "common/Scene/IsoMath.h"
#include "core/GameGlobals.h"
#include "deco/AnimatorInterface.h"
#include "deco/DecoGameInterface.h"
#include "deco/TooltipDetails.h"
#include "deco/ai/SimpleAnimationBehavior.h"
#include "model/Player.h"
#include "save/ActorRecord.h"
#include "view/CharActionAnimSequence.h"
#include "view/CharAnimSequenceFactory.h"
#include "view/ScreenScale.h"

namespace Vrn {

namespace {

// The limit of a stored coordinate; anything beyond it (or not a number) stores (0, 0).
constexpr float kMaxCoordinate = 100000.0f;
// The width and height of the tap box in world units.
constexpr float kBoundingBoxScale = 1.0f;
constexpr int kBaseBehaviorType = 1;
constexpr int kPreparedIdleType = 2;
// The local player's action kinds the actor asks about.
constexpr int kSelectActionKind = 2;
constexpr int kFollowInterruptKind = 6;
// The game's own tooltip kind for actors.
constexpr int kActorTooltipKind = 4;
// Closer than this to its target an actor already stands there.
constexpr float kArrivedDistance = 0.0001f;

ZOActor::CampusWalks*& registeredWalks()
{
    static ZOActor::CampusWalks* walks = nullptr;
    return walks;
}

Notif::NC<Notif::Generic>& nc()
{
    return Notif::NC<Notif::Generic>::instance();
}

bool storable(float value)
{
    return std::isfinite(value) && std::fabs(value) < kMaxCoordinate;
}

// The skin table's own reference to the record, when the record is the table's.
std::shared_ptr<const CharacterSkinInfo> holdOf(const CharacterSkinInfo* skin)
{
    auto& skins = CharacterSkinFactory::instance();
    if (!skin || !skins.hasConfig(skin->skinId())) return nullptr;
    std::shared_ptr<const CharacterSkinInfo> held = skins.getShared(skin->skinId());
    return held.get() == skin ? held : nullptr;
}

// No tutorial runs yet: the hidden flag is never saved.
bool tutorialStepActive()
{
    return false;
}

}  // namespace

ZOActor::ZOActor(const std::string& kindName, const sg::Vec2& position) : Actor3D(kindName, position) {}

ZOActor::ZOActor(std::shared_ptr<ZOActorInfo> info) : ZOActor(info, info ? info->characterId() : std::string(), true)
{
}

ZOActor::ZOActor(std::shared_ptr<ZOActorInfo> info, const std::string& id, bool loadSkins)
    : Actor3D(info ? info->characterId() : std::string(), sg::Vec2(0, 0)), m_info(std::move(info))
{
    if (!m_info) VRN_FAIL("ZOActor with id: %s has no configuration", id.c_str());
    setId(id);
    auto& skins = CharacterSkinFactory::instance();
    if (loadSkins) {
        if (skins.hasSkinsFor(id) && !skins.skinsForCharacter(id).empty()) {
            setSkin(skins.skinsForCharacter(id).front());
        } else if (m_info->ignoresModel()) {
            setSkin(skins.getConfig("varnokSkin"));
        } else if (!m_info->defaultSkinId().empty()) {
            setSkin(skins.getConfig(m_info->defaultSkinId()));
        } else {
            VRN_FAIL("ZOActor with id: %s needs at least one skin in config or needs to be ignoring the model "
                     "altogether!",
                     id.c_str());
        }
        if (!m_info->idleSequenceId().empty()) {
            m_idleSequence = makeSequenceRunner(m_info->idleSequenceId(), kPreparedIdleType);
            m_idleSequence->startDownload();
        }
    }
    const auto prepare = [&](const std::string& sequenceId, RunnerPtr& slot) {
        if (sequenceId.empty()) return;
        slot = makeSequenceRunner(sequenceId, 0);
        slot->setOneShotOverride(true);
        slot->startDownload();
    };
    prepare(m_info->runSequenceId(), m_runSequence);
    prepare(m_info->runInBuildingSequenceId(), m_runInBuildingSequence);
    prepare(m_info->waitSequenceId(), m_waitSequence);
}

void ZOActor::failWrongRecord(const char* kind)
{
    VRN_FAIL("%s needs a %s record", kind, kind);
}

void ZOActor::setSkin(const CharacterSkinInfo* skin)
{
    m_skin = skin;
    m_skinHold = holdOf(skin);
}

void ZOActor::setOverrideSkin(const CharacterSkinInfo* skin)
{
    m_overrideSkin = skin;
    m_overrideSkinHold = holdOf(skin);
}

ZOActor::~ZOActor()
{
    m_lifetime.release();
    nc().unsubscribe(&m_lifetime);
    m_idleSequence.reset();
    m_runSequence.reset();
    m_runInBuildingSequence.reset();
    m_waitSequence.reset();
    m_sequenceStack.clear();
}

ZOActor::RunnerPtr ZOActor::makeSequenceRunner(const std::string& sequenceId, int behaviorType)
{
    return std::make_shared<CharacterSequenceRunner>(CharAnimSequenceFactory::instance().get(sequenceId), this,
                                                     nullptr, false, behaviorType, std::vector<Character*>(), nullptr);
}

std::string ZOActor::getModelName() const
{
    const CharacterSkinInfo* skin = getSkin();
    if (!skin) VRN_FAIL("Trying to get the model for Character '%s' when no skin has been set", getId().c_str());
    return skin->modelId();
}

const std::string& ZOActor::getKindName() const
{
    return m_info ? m_info->fullName().get() : Actor3D::getKindName();
}

// Idle behaviour and sequence

void ZOActor::applySkin()
{
    applyIdleBehavior();
    rebuildIdleSequence();
}

void ZOActor::applyIdleBehavior()
{
    installIdleBehavior(m_skin);
}

void ZOActor::refreshIdleBehavior()
{
    installIdleBehavior(getSkin());
}

void ZOActor::installIdleBehavior(const CharacterSkinInfo* skin)
{
    if (!skin) VRN_FAIL("Trying to get the model for Character '%s' when no skin has been set", getId().c_str());
    const std::string& idle = skin->idleAnimId();
    setDefaultBehavior(std::make_shared<SimpleAnimationBehavior>(kBaseBehaviorType, idle, this, idle, INT_MAX));
}

void ZOActor::rebuildIdleSequence()
{
    if (!m_skin) VRN_FAIL("Trying to get the model for Character '%s' when no skin has been set", getId().c_str());
    RunnerPtr runner;
    if (!m_skin->idleSequenceId().empty()) {
        runner = makeSequenceRunner(m_skin->idleSequenceId(), kBaseBehaviorType);
        runner->startDownload();
    } else {
        // The idle animation, repeated until the runner leaves the actor.
        runner = makeSimpleAnimationSequence(m_skin->idleAnimId(), false, kBaseBehaviorType);
    }
    setIdleSequence(runner);
}

ZOActor::RunnerPtr ZOActor::makeSimpleAnimationSequence(const std::string& animation, bool once, int behaviorType)
{
    return ProceduralSequence::makeSimpleAnimationSequence(this, animation, once, behaviorType);
}

// The sequence stack

ZOActor::RunnerPtr ZOActor::currentSequence() const
{
    return m_sequenceStack.empty() ? RunnerPtr() : m_sequenceStack.front();
}

void ZOActor::resumeTopSequence(const RunnerPtr& previousTop)
{
    const RunnerPtr top = currentSequence();
    if (previousTop && previousTop != top) {
        previousTop->resetToStart();
        previousTop->runLeaveHook();
    }
    if (!top) return;
    clearBehaviors();
    top->resetToStart();
    top->notifyListener();
    top->step();
}

void ZOActor::insertBeforeIdle(const RunnerPtr& runner)
{
    if (m_sequenceStack.empty()) m_sequenceStack.push_back(runner);
    else m_sequenceStack.insert(std::prev(m_sequenceStack.end()), runner);
}

void ZOActor::pushSequence(const RunnerPtr& runner)
{
    if (!runner) VRN_FAIL("illegal arguement: null sequence");
    clearBehaviors();
    const RunnerPtr previousTop = currentSequence();
    insertBeforeIdle(runner);
    resumeTopSequence(previousTop);
}

void ZOActor::insertSequences(const std::list<RunnerPtr>& runners)
{
    if (m_sequenceStack.empty()) VRN_FAIL("Illegal state: no idle behavior");
    clearBehaviors();
    const RunnerPtr previousTop = currentSequence();
    for (const RunnerPtr& runner : runners) insertBeforeIdle(runner);
    resumeTopSequence(previousTop);
}

void ZOActor::popSequence()
{
    if (m_sequenceStack.empty()) VRN_FAIL("illegal state: empty sequence stack");
    if (m_sequenceStack.size() == 1) return;
    clearBehaviors();
    const RunnerPtr previousTop = currentSequence();
    previousTop->resetToStart();
    m_sequenceStack.pop_front();
    resumeTopSequence(previousTop);
}

void ZOActor::popToIdleSequence()
{
    while (m_sequenceStack.size() > 1) popSequence();
}

void ZOActor::setIdleSequence(const RunnerPtr& runner)
{
    if (!runner) VRN_FAIL("illegal arguement: null sequence");
    if (m_sequenceStack.empty()) {
        m_sequenceStack.push_back(runner);
    } else {
        m_sequenceStack.back()->resetToStart();
        m_sequenceStack.back() = runner;
    }
    resumeTopSequence(nullptr);
}

void ZOActor::startIdleSequence()
{
    if (!m_idleSequence) return;
    // One runner holds one place: stacked twice, popping one entry would reset the other.
    if (std::find(m_sequenceStack.begin(), m_sequenceStack.end(), m_idleSequence) != m_sequenceStack.end()) return;
    pushSequence(m_idleSequence);
}

void ZOActor::passTime(double dt)
{
    if (m_stopFollowRequested) stopCameraFollow();
    Actor3D::passTime(dt);
    if (const RunnerPtr top = currentSequence()) {
        const BehaviorPtr& current = getCurrentBehavior();
        if (!current) VRN_FAIL("No active behavior. (actor_id=%s)", getId().c_str());
        if (top->behaviorType() != kBaseBehaviorType && current->getType() == kBaseBehaviorType) {
            top->step();
            if (const RunnerPtr now = currentSequence(); now && now->isFinished()) popSequence();
        }
    }
    if (m_followingCamera) postCameraRequest(dt);
}

// Default behaviour and hooks

void ZOActor::installDefaultBehavior()
{
    const std::shared_ptr<Behavior> behavior = createDefaultBehavior();
    clearBehaviors();
    if (behavior) pushBehavior(behavior);
}

std::shared_ptr<Behavior> ZOActor::createDefaultBehavior()
{
    return nullptr;
}

Player* ZOActor::getOwnerPlayer()
{
    Space* space = getSpace();
    return space ? space->getOwner() : nullptr;
}

AnimatorInterface* ZOActor::getAnimatorInterface()
{
    return dynamic_cast<AnimatorInterface*>(getCurrentBehavior().get());
}

// Selection and tooltip

bool ZOActor::localPlayerAllows(int kind) const
{
    const std::shared_ptr<Player> player = Player::getCurrentPlayer();
    if (!player) VRN_FAIL("no local player");
    return player->isInteractionAllowed(kind, getId());
}

void ZOActor::select()
{
    if (localPlayerAllows(kSelectActionKind)) Actor3D::select();
}

void ZOActor::tooltipInfo(TooltipDetails& details, bool flag)
{
    if (!m_info || !m_info->tooltipEnabled()) return;
    Actor3D::tooltipInfo(details, flag);
    details.position = getPosition();
    details.kind = kActorTooltipKind;
    details.anchor = sg::Vec2(0.5f, 0.0f);
    const float heightUnit = float(GameInterface::getInstance().getGlobals().getElevationHeight());
    details.heightOffset = m_info->tooltipHeight() + getElevation() * heightUnit;
    details.offsetX = m_info->tooltipOffset().x;
    details.offsetZ = m_info->tooltipOffset().y;
}

// Camera following

void ZOActor::startCameraFollow(const std::string& panName, bool keepZoom, bool restartable, float horizontalRatio,
                                float defaultPanTime, float offsetX, float offsetY)
{
    if (m_stopFollowRequested) {
        // Between a user's interruption and the next frame: the follow goes on as it was.
        m_stopFollowRequested = false;
        return;
    }
    if (!m_followRestartable) return;
    m_followingCamera = true;
    m_followRestartable = restartable;
    m_followKeepsZoom = keepZoom;
    m_followHorizontalRatio = horizontalRatio;
    m_followOffset = sg::Vec2(offsetX, offsetY);
    m_followPanTime = ZOPlayArea::panTimeFor(panName, defaultPanTime);
    m_followDuration = panName.empty() ? getFollowPanTime() : m_followPanTime;
    // One subscription per note however often a follow restarts.
    nc().unsubscribe(&m_lifetime);
    const auto interrupt = [this](Lifetime&) { onUserInterrupt(); };
    nc().subscribe<UserPanNote>(LifetimeCallback<void()>(interrupt, m_lifetime));
    nc().subscribe<HudTouchedNote>(LifetimeCallback<void()>(interrupt, m_lifetime));
    nc().post(FrameRateAdjustNote{true});
}

void ZOActor::stopCameraFollow()
{
    if (!m_followingCamera) return;
    m_followingCamera = false;
    m_stopFollowRequested = false;
    m_followRestartable = true;
    m_followHorizontalRatio = 0.5f;
    m_followDuration = 0.0f;
    nc().unsubscribe(&m_lifetime);
    nc().post(FrameRateAdjustNote{false});
}

void ZOActor::onUserInterrupt()
{
    if (m_followingCamera && localPlayerAllows(kFollowInterruptKind)) m_stopFollowRequested = true;
}

float ZOActor::followZoomFactor(float virtualWidth)
{
    const GameLogicParameters& parameters = GameLogicParameters::instance();
    const float f = (virtualWidth - parameters.actionZoomNativePoints) * parameters.actionZoomScalePerPoint;
    return f < 0.0f ? 1.0f - f : 1.0f;
}

void ZOActor::postCameraRequest(double dt)
{
    CenterCameraInfo request(this, std::string(), m_followDuration);
    request.offset = m_followOffset;
    request.horizontalRatio = m_followHorizontalRatio;
    request.tapAwayPan = false;
    float base = labelHeight();
    if (m_followKeepsZoom) {
        auto& game = DecoGameInterface::getInstance();
        if (game.hasPlayArea())
            if (const auto* playArea = dynamic_cast<const ZOPlayArea*>(game.getPlayArea()))
                base = std::max(base, playArea->currentZoomValue());
    }
    request.zoom = base * followZoomFactor(ScreenScale::getVirtualSize().width);
    nc().post(PreCenterCameraNote{&request});
    nc().post(request);
    const float remaining = getFollowPanTime() - float(dt);
    m_followDuration = remaining > 0.0f ? remaining : 0.0f;
}

// Walking

void ZOActor::setCampusWalks(CampusWalks* walks)
{
    registeredWalks() = walks;
}

Campus* ZOActor::getCampus()
{
    return dynamic_cast<Campus*>(getSpace());
}

namespace {

ZOActor::CampusWalks* walksFor(const ZOActor& actor, const char* operation)
{
    ZOActor::CampusWalks* walks = registeredWalks();
    if (!walks) VRN_CLOG("%s of actor %s: no campus walks are registered", operation, actor.getId().c_str());
    return walks;
}

}  // namespace

void ZOActor::moveTo(float x, float y)
{
    if (!m_moveToAllowed) return;
    const sg::Vec2 target(std::trunc(x) + 0.5f, std::trunc(y) + 0.5f);
    if (!storable(target.x) || !storable(target.y)) {
        VRN_CLOG("moveTo of actor %s: the target is not a campus tile", getId().c_str());
        return;
    }
    const sg::Vec2 at = getPosition();
    if (std::hypot(target.x - at.x, target.y - at.y) < kArrivedDistance) return;
    CampusWalks* walks = walksFor(*this, "moveTo");
    if (!walks) return;
    const CharacterSkinInfo* skin = getSkin();
    walks->insertMoveSequence(*this, skin ? skin->walkAnimId() : std::string(), target, sg::Vec2(-1.0f, 1.0f), false,
                              nullptr);
}

void ZOActor::walkToRoad()
{
    if (CampusWalks* walks = walksFor(*this, "walkToRoad")) walks->moveActorToRoad(*this, sg::Vec2(0.0f, 0.0f));
}

void ZOActor::setDestination(float x, float y)
{
    CampusWalks* walks = walksFor(*this, "setDestination");
    if (walks) walks->releaseTile(*this, m_destination);
    m_destination = sg::Vec2(x, y);
    if (walks) walks->claimTile(*this, m_destination);
}

// Placement

void ZOActor::setPosition(const sg::Vec2& position)
{
    Actor3D::setPosition(storable(position.x) && storable(position.y) ? position : sg::Vec2(0, 0));
}

bool ZOActor::containsPoint(const sg::Vec2& point) const
{
    const sg::Vec2 p = IsoMath::tileToWorld(point);
    const sg::Vec2 a = IsoMath::tileToWorld(getPosition());
    const float half = kBoundingBoxScale / 2;
    return a.x - half < p.x && p.x < a.x + half && a.y < p.y && p.y < a.y + kBoundingBoxScale;
}

void ZOActor::applySpawnPlacement()
{
    setPosition(m_info->spawnPosition());
    setElevation(m_info->spawnElevation());
}

float ZOActor::getAnimationScale(Animator* animator)
{
    return m_info && isOwnAnimator(animator) ? m_info->animationScale() : 1.0f;
}

float ZOActor::getHeadAnimationScale(Animator* animator)
{
    return m_info && isOwnAnimator(animator) ? m_info->headAnimationScale() : 1.0f;
}

void ZOActor::setShadowVisible(bool on)
{
    if (on == m_shadowVisible) return;
    m_shadowVisible = on;
    nc().post(ShadowChangedNote{this});
}

void ZOActor::setOutlineFloor(bool on)
{
    if (on == m_outlineFloor) return;
    m_outlineFloor = on;
    nc().post(OutlineFloorChangedNote{this});
}

void ZOActor::postAnimLoopUpdate(int32_t loop)
{
    nc().post(UpdateCurAnimLoopNote{this, loop});
}

float ZOActor::getTooltipOffset3DY() const
{
    return m_info ? m_info->tooltipOffset3DY() : 0.0f;
}

sg::Vec2 ZOActor::getTooltipAnchor2D() const
{
    sg::Vec2 anchor = getPosition();
    if (m_info) anchor.add(m_info->tooltipOffset2D());
    return anchor;
}

void ZOActor::hide()
{
    m_hidden = true;
    postChangedNote();
}

void ZOActor::unhide()
{
    m_hidden = false;
    postChangedNote();
}

// Saving

void ZOActor::saveValues(KestrinMessages::Entity* msg) const
{
    Actor3D::saveValues(msg);
    ActorRecord record;
    record.skinId = m_skin ? m_skin->skinId() : std::string();
    record.hidden = m_hidden;
    record.movementStopped = m_movementStopped;
    record.unlockPending = m_reservedFlag;
    record.write(*msg, tutorialStepActive());
}

void ZOActor::loadValues(const KestrinMessages::Entity& msg)
{
    Actor3D::loadValues(msg);
    const ActorRecord::Load load = ActorRecord::read(msg);
    setSkin(CharacterSkinFactory::instance().getConfig(load.skinId));
    m_hidden = load.hidden;
    m_reservedFlag = load.unlockPending;
    m_movementStopped = load.movementStopped;
    applyIdleBehavior();
    rebuildIdleSequence();
}

}  // namespace Vrn
