#include "deco/Animator.h"

#include <algorithm>
#include <cmath>

#include "3d/Skeleton3D.h"
#include "common/CLog.h"
#include "common/Notif/NC.h"
#include "common/Random.h"
#include "core/Download/Download.h"
#include "core/FileCacheManager.h"
#include "core/GameGlobals.h"
#include "core/GameInterface.h"
#include "deco/Actor3D.h"
#include "deco/AnimPlayState.h"
#include "deco/AnimTransitionFactory.h"
#include "deco/Animation3DFactory.h"
#include "deco/AnimationTrigger.h"
#include "deco/AnimatorDataSource.h"
#include "deco/AnimatorInterface.h"
#include "deco/SingleAnimation.h"
#include "view/AnimatedTextureEffect.h"
#include "view/FadeMeshEffect.h"
#include "view/MeshFadeComponent.h"
#include "view/Model3D.h"
#include "view/Model3DNotes.h"
#include "view/TexAnimComponent.h"

namespace Vrn {
namespace {

const char* const kRootBone = "jt_all_bind";
const char* const kHeadRootBone = "jt_all_head_bind";
constexpr int kDownloadPriority = 5;

// The yaw that turns rotation a into rotation b, in radians.
double yawBetween(sg::Quaternion a, sg::Quaternion b)
{
    a.normalize();
    b.normalize();
    sg::Quaternion d = a;
    d.invert();
    sg::Quaternion::multiply(d, b, &d);
    const double w = std::clamp(std::floor(double(d.w) * 100000.0 + 0.5) / 100000.0, -1.0, 1.0);
    const double angle = 2.0 * std::acos(w);
    return d.y > 0.0f ? -angle : angle;
}

sg::Vec3 minus(const sg::Vec3& a, const sg::Vec3& b)
{
    return sg::Vec3(a.x - b.x, a.y - b.y, a.z - b.z);
}

sg::Skeleton3D* skeletonOf(Model3D* sprite)
{
    return sprite ? sprite->getSkeleton() : nullptr;
}

}  // namespace

Animator* Animator::create(AnimatorDataSource& source, Model3D* sprite, std::string name)
{
    auto* animator = new Animator(source, sprite, std::move(name));
    animator->autorelease();
    return animator;
}

Animator::Animator(AnimatorDataSource& source, Model3D* sprite, std::string name)
    : m_dataSource(&source), m_sprite(sprite), m_name(std::move(name))
{
    Notif::NC<Notif::Generic>::instance().subscribe<Model3DLoadedNote>(LifetimeCallback<void(const Model3DLoadedNote&)>(
        [](Animator& self, const Model3DLoadedNote& note) {
            if (note.m_model && note.m_model == self.m_sprite) self.onModelLoaded();
        },
        *this));
    if (m_sprite && m_sprite->loadState() == Model3D::Loaded) update(0.0f);
}

Animator::~Animator()
{
    clearEffects();
    Download::cancelForOwner(this);
    Notif::NC<Notif::Generic>::instance().unsubscribe(this);
    m_lifetime.release();
}

SingleAnimation* Animator::currentClip() const
{
    return m_playState ? m_playState->current().get() : nullptr;
}

// ---- the frame step ----

void Animator::update(float dt)
{
    const std::string wanted = m_dataSource->getAnimationState(this);
    if (wanted.empty()) return;
    if (wanted != m_state) {
        m_state = wanted;
        requestState();
    }
    if (!currentClip()) return;
    if (m_sprite) m_sprite->setHiddenUntilAnimated(false);

    // Keeps this alive through the owner's callbacks below.
    retain();
    const bool running = !m_paused && !m_frozen;
    if (running) {
        m_playState->update(dt);
        SingleAnimation* clip = currentClip();
        fireTriggers(clip->m_prevNormTime, clip->m_phase);
        startEffects(clip->m_prevNormTime, clip->m_phase, false);
    }
    if (sg::Skeleton3D* skeleton = skeletonOf(m_sprite)) {
        if (!m_rootInitialised) initRootMotion();
        applyRootMotion(currentClip()->m_phase, running);
        m_playState->apply(skeleton);
    }
    if (running) {
        SingleAnimation* clip = currentClip();
        if (clip->m_wrapMode == SingleAnimation::Loop && clip->m_looped) startEffects(0.0f, 0.0f, true);
        if (m_playState->isDone()) {
            m_frozen = true;
            m_state.clear();
            const std::function<void()> completion = m_completion;
            m_dataSource->onAnimationFinished(this);
            if (completion) completion();
        }
    }
    release();
}

// ---- owner's controls ----

void Animator::setBonePrefix(const std::string& prefix)
{
    m_bonePrefix = prefix;
    if (SingleAnimation* clip = currentClip()) clip->m_bonePrefix = prefix;
}

void Animator::setLoopCount(int count)
{
    if (SingleAnimation* clip = currentClip()) clip->m_maxLoops = count;
}

void Animator::clearEffects()
{
    if (m_sprite)
        for (const std::string& key : m_activeEffects) m_sprite->removeMeshComponent(key);
    m_activeEffects.clear();
}

void Animator::resetPrefixedBones()
{
    sg::Skeleton3D* skeleton = skeletonOf(m_sprite);
    SingleAnimation* clip = currentClip();
    if (!skeleton || !clip) return;
    for (const auto& [curveName, curves] : clip->curves()) {
        std::string name = curveName;
        if (!m_bonePrefix.empty()) {
            if (curveName.compare(0, 4, "jt_A") != 0) continue;
            name = clip->effectiveBoneName(curveName);
        }
        sg::Bone3D* bone = skeleton->getBoneByName(name);
        if (!bone) continue;
        sg::Vec3 translation, scale;
        sg::Quaternion rotation;
        if (curves->translationCurve) translation = sampleVec3(*curves->translationCurve, 0.0f);
        if (curves->rotationCurve) rotation = sampleRotation(*curves->rotationCurve, 0.0f);
        if (curves->scaleCurve) scale = sampleVec3(*curves->scaleCurve, 0.0f);
        bone->setBlendState(curves->translationCurve ? &translation : nullptr,
                            curves->rotationCurve ? &rotation : nullptr, curves->scaleCurve ? &scale : nullptr, this,
                            1.0f);
    }
}

// ---- loading ----

void Animator::requestState()
{
    Download::cancelForOwner(this);
    const Animation3DConfig* config = Animation3DFactory::instance().getConfig(m_state);
    const std::string fileName(config->fileName());
    // A record without a file has nothing to fetch: the load reports it.
    if (fileName.empty() || FileCacheManager::getInstance().isCached(fileName)) {
        load();
        return;
    }
    // Fetched under its own name: animation files have no scaled variants.
    Download::enqueue(AssetDescriptor(fileName, AssetDescriptor::Exact, 0),
                      Download::Callback([](Animator& self, const Download::Result& result) {
                          const std::string asset = result.descriptor ? result.descriptor->assetId() : std::string();
                          self.onDownloaded(result.error, asset);
                      }, *this),
                      kDownloadPriority);
}

void Animator::onDownloaded(int error, const std::string& assetName)
{
    if (error != Download::kNoError) {
        VRN_CLOG("Failed to download animation: %s", assetName.c_str());
        return;
    }
    retain();
    load();
    release();
}

void Animator::load()
{
    clearEffects();
    if (m_state.empty()) {
        VRN_CLOG(" empty state for %s ", m_name.c_str());
        return;
    }
    const Animation3DConfig* previousConfig = m_config;
    m_config = Animation3DFactory::instance().getConfig(m_state);
    std::shared_ptr<SingleAnimation> clip = SingleAnimation::create(*m_config);
    if (!clip) {
        VRN_CLOG("Empty animation file %s", std::string(m_config->fileName()).c_str());
        m_status = NotLoaded;
        return;
    }
    m_status = Loaded;
    clip->m_maxLoops = m_dataSource->getAnimationLoopCount(this);
    m_frozen = false;
    // The prefix goes in before the table is built, so that the table follows it.
    clip->m_bonePrefix = m_bonePrefix;
    sg::Skeleton3D* skeleton = skeletonOf(m_sprite);
    clip->buildBoneIndices(skeleton);

    const int mode = m_dataSource->getTransitionMode(this);
    if (mode != 0 && m_playState) {
        const AnimTransitionInfo& transition = AnimTransitionFactory::instance().findTransition(previousConfig, *m_config);
        m_playState->setAnimation(clip, &transition);
    } else {
        m_playState = std::make_shared<AnimPlayState>(clip, m_sprite);
    }

    m_animationScale = 1.0f;
    if (!m_config->forceScale()) {
        m_animationScale = m_dataSource->getAnimationScale(this);
        clip->m_headScale = m_dataSource->getHeadAnimationScale(this);
    }
    initRootMotion();
    if (skeleton && mode != 1)
        for (std::size_t i = 0; i < skeleton->getBoneCount(); ++i)
            skeleton->getBoneByIndex(unsigned(i))->clearBlendStates();
    startEffects(0.0f, 0.0f, true);
}

void Animator::onModelLoaded()
{
    if (m_playState) m_playState->rebuildBoneIndices(skeletonOf(m_sprite));
    update(0.0f);
}

// ---- triggers and mesh effects ----

void Animator::fireTriggers(float from, float to)
{
    if (!m_config) return;
    const Bson::ArrayView& triggers = m_config->triggerMap();
    for (const auto position : triggers.inDocumentOrder()) {
        if (position->second.type != Bson::kDocument) continue;
        const Bson::View trigger = triggers.getObject(position);
        const float time = trigger.getFloat("time", 0.0f);
        if (time < from || time > to) continue;
        if (randomFloat(0.0f, 100.0f) > trigger.getFloat("prob", 100.0f)) continue;
        AnimationTrigger note;
        note.m_animator = this;
        note.id = std::string(trigger.getString("id", {}));
        note.param = std::string(trigger.getString("param", {}));
        note.value = trigger.getOptionalInt("value", std::nullopt);
        Notif::NC<Notif::Generic>::instance().post(note);
    }
}

void Animator::startEffects(float from, float to, bool atBeginning)
{
    SingleAnimation* clip = currentClip();
    if (!m_sprite || !clip || !clip->m_config) return;
    const float duration = clip->duration();
    for (const auto& effect : clip->m_config->effects()) {
        if (atBeginning ? !effect->startsAtBeginning() : !effect->startsWithin(from, to)) continue;
        const float seconds = (effect->end() - effect->start()) * duration;
        if (const auto* texture = dynamic_cast<const AnimatedTextureEffect*>(effect.get())) {
            TexAnimComponent* component = m_sprite->applyTexAnimEffect(*texture);
            if (!component) continue;
            if (texture->endingFrame() != texture->startFrame())
                component->setFramesPerSecond(float(texture->endingFrame() - texture->startFrame()) / seconds);
        } else if (const auto* fade = dynamic_cast<const FadeMeshEffect*>(effect.get())) {
            m_sprite->addFadeComponent(fade->componentKey(), fade->name(), seconds, fade->startAlpha(), fade->endAlpha());
        }
        m_activeEffects.insert(effect->componentKey());
    }
}

// ---- root motion ----

void Animator::initRootMotion()
{
    m_rootInitialised = false;
    sg::Skeleton3D* skeleton = skeletonOf(m_sprite);
    if (!m_dataSource->usesRootMotion(this) || !skeleton) return;
    if (!skeleton->getBoneByName(kRootBone)) {
        VRN_CLOG("no root transform!");
        return;
    }
    SingleAnimation* clip = currentClip();
    if (!clip) return;
    if (const sg::BoneCurves* curves = clip->getBoneCurve(kRootBone)) {
        if (curves->translationCurve) m_prevRootTranslation = sampleVec3(*curves->translationCurve, 0.0f);
        if (curves->rotationCurve) {
            m_prevRootRotation = sampleRotation(*curves->rotationCurve, 0.0f);
            if (AnimatorInterface* receiver = m_dataSource->getAnimatorInterface()) {
                m_rootStartYaw = yawBetween(m_prevRootRotation, sg::Quaternion());
                receiver->setStartYaw(m_rootStartYaw);
            }
        }
    }
    m_rootInitialised = true;
}

void Animator::applyRootMotion(float phase, bool advanced)
{
    sg::Skeleton3D* skeleton = skeletonOf(m_sprite);
    SingleAnimation* clip = currentClip();
    sg::Bone3D* root = skeleton ? skeleton->getBoneByName(kRootBone) : nullptr;
    if (!root || !clip) return;
    sg::Bone3D* head = skeleton->getBoneByName(kHeadRootBone);
    auto setRootScale = [&](const sg::Vec3& scale) {
        root->setBlendState(nullptr, nullptr, &scale, this, 1.0f);
        if (head) head->setBlendState(nullptr, nullptr, &scale, this, 1.0f);
    };

    if (const sg::BoneCurves* curves = clip->getBoneCurve(kRootBone)) {
        const bool moves = m_dataSource->usesRootMotion(this);
        auto* actor = moves ? dynamic_cast<Actor3D*>(m_dataSource) : nullptr;
        AnimatorInterface* receiver = m_dataSource->getAnimatorInterface();

        if (curves->rotationCurve) {
            const sg::Quaternion rotation = sampleRotation(*curves->rotationCurve, phase);
            if (actor) {
                const double yaw = yawBetween(m_prevRootRotation, rotation);
                if (receiver) {
                    receiver->rotateBy(yaw);
                } else {
                    const sg::Vec2 f = actor->getFacing();
                    const double c = std::cos(yaw), s = std::sin(yaw);
                    const double x = f.x * c - f.y * s, y = f.x * s + f.y * c;
                    const double length = std::sqrt(x * x + y * y);
                    if (length > 0.0001) actor->setFacing(sg::Vec2(float(x / length), float(y / length)));
                }
            }
            m_prevRootRotation = rotation;
        }
        if (curves->scaleCurve && scaleIsOne(m_animationScale)) setRootScale(sampleVec3(*curves->scaleCurve, phase));
        if (curves->translationCurve) {
            const sg::AnimationCurve<3>& curve = *curves->translationCurve;
            const bool loops = clip->m_wrapMode == SingleAnimation::Loop;
            sg::Vec3 delta(0.0f, 0.0f, 0.0f);
            if (loops && clip->m_looped && advanced) {
                delta = minus(sampleVec3(curve, 1.0f), m_prevRootTranslation);
                m_prevRootTranslation = sampleVec3(curve, 0.0f);
            }
            if (phase < 1.0f || !loops) {
                const sg::Vec3 now = sampleVec3(curve, phase);
                const sg::Vec3 step = minus(now, m_prevRootTranslation);
                delta = sg::Vec3(delta.x + step.x, delta.y + step.y, delta.z + step.z);
                m_prevRootTranslation = now;
            }
            if (m_tileSize == 0) m_tileSize = GameInterface::getInstance().getGlobals().getTileSize();
            const float tile = float(m_tileSize);
            const sg::Vec2 ground(delta.x / tile, delta.z / tile);
            if (actor) {
                actor->setElevation(actor->getElevation() + delta.y / tile);
                if (receiver) receiver->moveBy(ground);
            }
        }
    }
    if (!scaleIsOne(m_animationScale)) setRootScale(sg::Vec3(m_animationScale, m_animationScale, m_animationScale));
}

}  // namespace Vrn
