#include "view/Model3DConfig.h"

#include <algorithm>
#include <charconv>
#include <cstring>

#include "common/CLog.h"
#include "common/DLog.h"
#include "view/TexAnimFactory.h"

namespace Vrn {
namespace {

bool asNumber(const Bson::Element& element, double& out)
{
    switch (element.type) {
    case Bson::kDouble: std::memcpy(&out, element.data, 8); return true;
    case Bson::kInt32: {
        int32_t v;
        std::memcpy(&v, element.data, 4);
        out = v;
        return true;
    }
    case Bson::kInt64: {
        int64_t v;
        std::memcpy(&v, element.data, 8);
        out = double(v);
        return true;
    }
    default: return false;
    }
}

// An array of exactly count elements, numbers read as such and anything else as 0.
bool readNumbers(const Bson::View& owner, std::string_view name, float* out, std::size_t count)
{
    if (!owner.has(name)) return false;
    const Bson::ArrayView array = owner.getArray(name);
    const auto elements = array.inIndexOrder();
    if (elements.size() != count || array.elementCount() != count) return false;
    for (std::size_t i = 0; i < count; ++i) {
        double value = 0;
        out[i] = asNumber(elements[i]->second, value) ? float(value) : 0.0f;
    }
    return true;
}

}  // namespace

void Model3DConfig::readBson(const Bson::View& view)
{
    const Bson::ArrayView levels = view.getArray("jsonData");
    for (const auto& position : levels.inIndexOrder()) {
        if (position->second.type != Bson::kDocument) continue;
        Model3DLod level;
        level.readJson(JsonMap(levels.getObject(position).toJson()), int(m_lods.size()));
        m_lods.push_back(std::move(level));
    }

    m_name = std::string(view.getString("name", ""));
    m_isTouchableProp = view.getBool("isTouchableProp", false);

    const Bson::ArrayView effects = view.getArray("effectData");
    for (const auto& position : effects.inIndexOrder()) {
        if (position->second.type != Bson::kDocument) continue;
        const Bson::View entry = effects.getObject(position);
        AnimatedTextureEffect::Params params;
        params.name = std::string(entry.getString("name", ""));
        params.start = entry.getFloat("start", 0.0f);
        params.end = entry.getFloat("end", 1.0f);
        params.texAnimId = std::string(entry.getString("texAnimId", ""));
        params.startFrame = entry.getInt("startFrame", 0);
        params.endingFrame = entry.getInt("endingFrame", 0);
        if (params.name.empty() || params.texAnimId.empty()) {
            VRN_CLOG("Invalid effectData on Model3D '%s'", m_name.c_str());
        } else if (!TexAnimFactory::instance().hasConfig(params.texAnimId)) {
            VRN_CLOG("Model '%s' refers to unknown TexAnim id '%s'", m_name.c_str(), params.texAnimId.c_str());
        } else {
            m_effects.push_back(std::make_shared<AnimatedTextureEffect>(params));
        }
    }

    const Bson::ArrayView thresholds = view.getArray("lodLevels");
    for (const auto& position : thresholds.inIndexOrder()) {
        if (position->second.type != Bson::kDouble) continue;
        double value = 0;
        asNumber(position->second, value);
        m_lodLevels.push_back(float(value));
    }

    for (Model3DLod& level : m_lods) level.resolveTexAnims(m_effects);

    m_locators = view.has("locators") ? Bson::View(view.getArray("locators")) : Bson::View();

    const Bson::View transform = view.getArray("uiTransformInfo");
    m_uiTransform.scale = transform.getFloat("scale", 1.0f);
    float c[3];
    if (readNumbers(transform, "translation", c, 2)) m_uiTransform.translation = sg::Vec2(c[0], c[1]);
    if (readNumbers(transform, "rotation", c, 3)) m_uiTransform.rotation = sg::Vec3(c[0], c[1], c[2]);
}

const Model3DLod& Model3DConfig::lod(int index) const
{
    if (m_lods.empty()) VRN_FAIL("Empty LODs for %s", m_name.c_str());
    if (index < 0 || std::size_t(index) >= m_lods.size()) index = 0;
    return m_lods[std::size_t(index)];
}

}  // namespace Vrn
