#pragma once
// The record of one skeletal animation ("Animation3D" binary records, keyed by "name"): which
// 3D file and clip inside it to play, how it wraps, the animations around it, its triggers,
// touch padding and the timed mesh effects it owns. The strings refer into the binary
// configuration's bytes, which live for the process; a record must not outlive them.

#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "common/BsonView.h"
#include "math/Vec3.h"
#include "view/MeshEffectInfo.h"

namespace Vrn {

class Animation3DConfig {
public:
    Animation3DConfig() = default;
    virtual ~Animation3DConfig() = default;
    Animation3DConfig(const Animation3DConfig&) = delete;
    Animation3DConfig& operator=(const Animation3DConfig&) = delete;

    // Reading (malformed members keep their defaults)
    virtual void initFromBson(const Bson::View& view) { readBson(view); }
    void readBson(const Bson::View& view);

    // The record
    std::string_view name() const { return m_name; }
    std::string_view fileName() const { return m_fileName; }
    std::string_view animName() const { return m_animName; }
    std::string_view introAnim() const { return m_introAnim; }
    std::string_view outroAnim() const { return m_outroAnim; }
    std::string_view wrapMode() const { return m_wrapMode; }
    const sg::Vec3& touchPadding() const { return m_touchPadding; }
    const Bson::ArrayView& triggerMap() const { return m_triggerMap; }
    int32_t rigVersion() const { return m_rigVersion; }
    bool forceScale() const { return m_forceScale; }
    // Fades first, then texture animations, per "effectInfo" element in document order.
    const std::vector<std::unique_ptr<MeshEffectInfo>>& effects() const { return m_effects; }

private:
    void readEffects(const Bson::View& element);

    std::string_view m_name;
    std::string_view m_fileName;
    std::string_view m_animName;
    std::string_view m_introAnim;
    std::string_view m_outroAnim;
    std::string_view m_wrapMode;
    sg::Vec3 m_touchPadding{0.0f, 0.0f, 0.0f};
    Bson::ArrayView m_triggerMap;
    int32_t m_rigVersion = -1;
    bool m_forceScale = false;
    std::vector<std::unique_ptr<MeshEffectInfo>> m_effects;
};

}  // namespace Vrn
