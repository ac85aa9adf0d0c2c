#pragma once
// The description of a 3D model ("3DModelConfig" binary records, keyed by "name"): its levels
// of detail, texture-animation effects, level thresholds, named locators and the transform used
// to show it in screens.

#include <memory>
#include <string>
#include <vector>

#include "common/BsonView.h"
#include "math/Vec2.h"
#include "math/Vec3.h"
#include "view/AnimatedTextureEffect.h"
#include "view/Model3DLod.h"

namespace Vrn {

class Model3DConfig {
public:
    // How the model is shown in screens.
    struct UiTransform {
        float scale = 1.0f;
        sg::Vec2 translation{0.0f, 0.0f};
        sg::Vec3 rotation{0.0f, 0.0f, 0.0f};
    };

    virtual ~Model3DConfig() = default;

    // Reading
    virtual void initFromBson(const Bson::View& view) { readBson(view); }
    void readBson(const Bson::View& view);

    // Levels: an index out of range gives level 0; a model without levels is fatal.
    const Model3DLod& lod(int index) const;
    const std::vector<Model3DLod>& lods() const { return m_lods; }

    // The record
    const std::string& name() const { return m_name; }
    bool isTouchableProp() const { return m_isTouchableProp; }
    const std::vector<std::shared_ptr<AnimatedTextureEffect>>& effects() const { return m_effects; }
    const std::vector<float>& lodLevels() const { return m_lodLevels; }
    const Bson::View& locators() const { return m_locators; }
    const UiTransform& uiTransform() const { return m_uiTransform; }

    std::vector<Model3DLod> m_lods;

private:
    std::vector<std::shared_ptr<AnimatedTextureEffect>> m_effects;
    std::string m_name;
    bool m_isTouchableProp = false;
    std::vector<float> m_lodLevels;
    Bson::View m_locators;
    UiTransform m_uiTransform;
};

}  // namespace Vrn
