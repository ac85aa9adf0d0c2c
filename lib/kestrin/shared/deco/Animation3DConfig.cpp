#include "deco/Animation3DConfig.h"

#include <algorithm>
#include <string>

#include "view/AnimatedTextureEffect.h"
#include "view/FadeMeshEffect.h"

namespace Vrn {
namespace {

// A key of an effect: [time, value], missing or non-numeric members read as 0.
struct Key {
    float time = 0.0f;
    Bson::View pair;
};

std::vector<Key> keysOf(const Bson::View& list)
{
    std::vector<Key> keys;
    for (const auto position : list.inDocumentOrder()) {
        Key key;
        key.pair = list.getObject(position);
        key.time = key.pair.getFloat("0", 0.0f);
        keys.push_back(key);
    }
    return keys;
}

// The embedded document under the name, or none (an array or any other element is not one).
std::optional<Bson::View> objectMember(const Bson::View& view, std::string_view name)
{
    const auto position = view.findObjectElement(name);
    if (position == view.end() || position->first != name) return std::nullopt;
    return view.getObject(position);
}

}  // namespace

void Animation3DConfig::readBson(const Bson::View& view)
{
    m_name = view.getString("name", {});
    m_fileName = view.getString("fileName", {});
    m_animName = view.getString("animName", {});
    m_introAnim = view.getString("introAnim", {});
    m_outroAnim = view.getString("outroAnim", {});
    m_wrapMode = view.getString("wrapMode", {});
    m_forceScale = view.getBool("forceScale", false);
    m_triggerMap = view.getArray("triggerMap");
    if (const auto padding = objectMember(view, "touchPadding"); padding && padding->elementCount() > 0)
        m_touchPadding = sg::Vec3(padding->getFloat("x", 0.0f), padding->getFloat("y", 0.0f), padding->getFloat("z", 0.0f));
    m_rigVersion = view.getInt("rigVersion", -1);

    const Bson::ArrayView effects = view.getArray("effectInfo");
    for (const auto position : effects.inDocumentOrder())
        if (position->second.type == Bson::kDocument) readEffects(effects.getObject(position));
}

void Animation3DConfig::readEffects(const Bson::View& element)
{
    const std::string meshName(element.getString("name", {}));

    // Opacity spans between consecutive keys; -1 at both ends means no fade there.
    const std::vector<Key> fades = keysOf(element.getArray("fadeKeys"));
    for (std::size_t i = 0; i + 1 < fades.size(); ++i) {
        const float from = fades[i].pair.getFloat("1", 0.0f);
        const float to = fades[i + 1].pair.getFloat("1", 0.0f);
        if (from == -1.0f && to == -1.0f) continue;
        m_effects.push_back(std::make_unique<FadeMeshEffect>(
            FadeMeshEffect::Params{meshName, fades[i].time, fades[i + 1].time, from, to}));
    }

    // Frame spans over the whole clip: the first key repeated at 0, the last at 1. Frames in
    // the keys count from 1; the effects hold indices from 0 that never go back.
    const std::string texAnimId(element.getString("texAnimId", {}));
    std::vector<Key> frames = keysOf(element.getArray("frameKeys"));
    if (texAnimId.empty() || frames.empty()) return;
    if (frames.front().time != 0.0f) {
        Key first = frames.front();
        first.time = 0.0f;
        frames.insert(frames.begin(), first);
    }
    if (frames.back().time != 1.0f) {
        Key last = frames.back();
        last.time = 1.0f;
        frames.push_back(last);
    }
    auto frameIndex = [](const Key& key) {
        return int(std::max<int64_t>(int64_t(key.pair.getInt("1", 0)) - 1, 0));
    };
    for (std::size_t i = 0; i + 1 < frames.size(); ++i) {
        AnimatedTextureEffect::Params params;
        params.name = meshName;
        params.start = frames[i].time;
        params.end = frames[i + 1].time;
        params.texAnimId = texAnimId;
        params.startFrame = frameIndex(frames[i]);
        params.endingFrame = std::max(frameIndex(frames[i + 1]), params.startFrame);
        m_effects.push_back(std::make_unique<AnimatedTextureEffect>(params));
    }
}

}  // namespace Vrn
