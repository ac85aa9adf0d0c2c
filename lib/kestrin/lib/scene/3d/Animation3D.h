#pragma once
// Skeletal animation clips read from 3D model files: per bone a translation, rotation and scale
// curve, kept in a process-wide cache keyed by the model's full path and the clip's name.

#include <string>
#include <unordered_map>

#include "3d/AnimationCurve.h"
#include "base/Ref.h"

namespace sg {

struct Animation3DData;

class Animation3D : public Ref {
public:
    struct BoneCurves {
        BoneCurves() = default;
        ~BoneCurves();
        BoneCurves(const BoneCurves&) = delete;
        BoneCurves& operator=(const BoneCurves&) = delete;

        AnimationCurve<3>* translationCurve = nullptr;
        AnimationCurve<4>* rotationCurve = nullptr;
        AnimationCurve<3>* scaleCurve = nullptr;
    };

    // The cached clip, or one loaded now and cached; null when the file or clip is missing.
    static Animation3D* make(const std::string& modelFile, const std::string& animationName = "");

    Animation3D();
    ~Animation3D() override;

    bool loadFromModelFile(const std::string& modelFile, const std::string& animationName);
    bool buildCurves(const Animation3DData& data);
    BoneCurves* getBoneCurves(const std::string& bone) const;
    BoneCurves* findBoneCurves(const std::string& bone) const { return getBoneCurves(bone); }
    float getDuration() const { return duration_; }
    const std::unordered_map<std::string, BoneCurves*>& getAllBoneCurves() const { return boneCurves_; }

private:
    BoneCurves* curvesFor(const std::string& bone);

    std::unordered_map<std::string, BoneCurves*> boneCurves_;
    float duration_ = 0.0f;
};

using BoneCurves = Animation3D::BoneCurves;

class Animation3DCache {
public:
    static Animation3DCache* getInstance();
    static Animation3DCache* instance() { return getInstance(); }

    Animation3D* getAnimation(const std::string& key) const;
    // Stores and retains the clip unless the key is present.
    void addAnimation(const std::string& key, Animation3D* animation);
    void store(const std::string& key, Animation3D* animation) { addAnimation(key, animation); }
    // Releases every clip that only the cache still holds.
    void removeIdleAnimations();
    std::size_t size() const { return animations_.size(); }

private:
    Animation3DCache();

    std::unordered_map<std::string, Animation3D*> animations_;
};

using AnimationClipCache = Animation3DCache;

}  // namespace sg
