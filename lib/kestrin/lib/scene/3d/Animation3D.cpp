#include "3d/Animation3D.h"

#include <memory>
#include <vector>

#include "3d/Bundle3D.h"
#include "platform/FileUtils.h"

namespace sg {

namespace {

std::string fullPathOf(const std::string& file) {
    const std::string full = FileUtils::getInstance()->resolvePath(file);
    return full.empty() ? file : full;
}

}  // namespace

Animation3D::BoneCurves::~BoneCurves() {
    if (translationCurve) translationCurve->release();
    if (rotationCurve) rotationCurve->release();
    if (scaleCurve) scaleCurve->release();
    translationCurve = nullptr;
    rotationCurve = nullptr;
    scaleCurve = nullptr;
}

Animation3D* Animation3D::make(const std::string& modelFile, const std::string& animationName) {
    const std::string key = fullPathOf(modelFile) + "#" + animationName;
    Animation3DCache* cache = Animation3DCache::getInstance();
    if (Animation3D* cached = cache->getAnimation(key)) return cached;
    auto* animation = new (std::nothrow) Animation3D();
    if (!animation) return nullptr;
    if (!animation->loadFromModelFile(modelFile, animationName)) {
        delete animation;
        return nullptr;
    }
    cache->addAnimation(key, animation);
    animation->autorelease();
    return animation;
}

Animation3D::Animation3D() { boneCurves_.max_load_factor(1.0f); }

Animation3D::~Animation3D() {
    for (auto& entry : boneCurves_) delete entry.second;
    boneCurves_.clear();
}

bool Animation3D::loadFromModelFile(const std::string& modelFile, const std::string& animationName) {
    const std::string full = fullPathOf(modelFile);
    std::unique_ptr<Bundle3D, void (*)(Bundle3D*)> bundle(Bundle3D::create(), &Bundle3D::destroy);
    if (!bundle) return false;
    Animation3DData data;
    if (!bundle->load(full) || !bundle->loadAnimationData(animationName, &data)) return false;
    return buildCurves(data);
}

Animation3D::BoneCurves* Animation3D::curvesFor(const std::string& bone) {
    auto it = boneCurves_.find(bone);
    if (it != boneCurves_.end()) return it->second;
    auto* curves = new BoneCurves();
    boneCurves_.emplace(bone, curves);
    return curves;
}

bool Animation3D::buildCurves(const Animation3DData& data) {
    duration_ = data.totalTime;
    std::vector<float> times, values;
    auto gather3 = [&](const std::vector<Vec3Key>& keys) {
        times.clear();
        values.clear();
        for (const Vec3Key& key : keys) {
            times.push_back(key.keyTime);
            values.insert(values.end(), {key.value.x, key.value.y, key.value.z});
        }
    };
    for (const auto& [bone, keys] : data.translationKeys) {
        BoneCurves* curves = curvesFor(bone);
        if (keys.empty()) continue;
        gather3(keys);
        if (curves->translationCurve) curves->translationCurve->release();
        curves->translationCurve = AnimationCurve<3>::create(times.data(), values.data(), static_cast<int>(keys.size()));
        curves->translationCurve->retain();
    }
    for (const auto& [bone, keys] : data.rotationKeys) {
        BoneCurves* curves = curvesFor(bone);
        if (keys.empty()) continue;
        times.clear();
        values.clear();
        for (const QuaternionKey& key : keys) {
            times.push_back(key.keyTime);
            values.insert(values.end(), {key.value.x, key.value.y, key.value.z, key.value.w});
        }
        if (curves->rotationCurve) curves->rotationCurve->release();
        curves->rotationCurve = AnimationCurve<4>::create(times.data(), values.data(), static_cast<int>(keys.size()));
        curves->rotationCurve->retain();
    }
    for (const auto& [bone, keys] : data.scaleKeys) {
        BoneCurves* curves = curvesFor(bone);
        if (keys.empty()) continue;
        gather3(keys);
        if (curves->scaleCurve) curves->scaleCurve->release();
        curves->scaleCurve = AnimationCurve<3>::create(times.data(), values.data(), static_cast<int>(keys.size()));
        curves->scaleCurve->retain();
    }
    return true;
}

Animation3D::BoneCurves* Animation3D::getBoneCurves(const std::string& bone) const {
    auto it = boneCurves_.find(bone);
    return it == boneCurves_.end() ? nullptr : it->second;
}

// ---- cache ----

Animation3DCache::Animation3DCache() { animations_.max_load_factor(1.0f); }

Animation3DCache* Animation3DCache::getInstance() {
    static Animation3DCache* cache = new Animation3DCache();
    return cache;
}

Animation3D* Animation3DCache::getAnimation(const std::string& key) const {
    auto it = animations_.find(key);
    return it == animations_.end() ? nullptr : it->second;
}

void Animation3DCache::addAnimation(const std::string& key, Animation3D* animation) {
    if (!animation || animations_.count(key)) return;
    animation->retain();
    animations_.emplace(key, animation);
}

void Animation3DCache::removeIdleAnimations() {
    for (auto it = animations_.begin(); it != animations_.end();) {
        if (it->second->getRetainCount() == 1) {
            it->second->release();
            it = animations_.erase(it);
        } else {
            ++it;
        }
    }
}

}  // namespace sg
