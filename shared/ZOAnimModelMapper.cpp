#include "ZOAnimModelMapper.h"

#include "Building.h"
#include "BuildingInfo.h"
#include "CharacterSkinInfo.h"
#include "ZOActor.h"
#include "common/CLog.h"
#include "common/DLog.h"
#include "common/JsonMap.h"
#include "core/ConfigurationSet.h"
#include "deco/Animation3DFactory.h"
#include "view/Model3DConfigFactory.h"

namespace Vrn {

namespace {

const char* const kSizeSection = "CharSizeAnimMapping";
const std::string kLevelMarker = "L1_PS";
const std::string kSkinSuffix = "_skin";

bool modelExists(const std::string& name) { return !name.empty() && Model3DConfigFactory::instance().hasConfig(name); }
bool animationExists(const std::string& name) { return !name.empty() && Animation3DFactory::instance().hasConfig(name); }

const std::string& levelSuffix(const Building& building)
{
    static const std::string none;
    const BuildingInfo* info = building.getBuildingInfo();
    return info ? info->m_levelSuffix : none;
}

const std::string& idleAnimation(const ZOActor& actor)
{
    static const std::string none;
    const CharacterSkinInfo* skin = actor.getSkin();
    return skin ? skin->idleAnimId() : none;
}

// The string elements of an array, in order.
std::vector<std::string> stringElements(const JsonArray& array)
{
    std::vector<std::string> strings;
    for (const JSONNode* element : array.node())
        if (element->type() == kJSONString) strings.push_back(element->text());
    return strings;
}

const ZOActor& requireActor(const Actor& actor)
{
    const auto* zoActor = dynamic_cast<const ZOActor*>(&actor);
    VRN_ASSERT(zoActor, "Actor '%s' needs to be an ZOActor.", actor.getId().c_str());
    return *zoActor;
}

const Building& requireBuilding(const Placeable& placeable)
{
    const auto* building = dynamic_cast<const Building*>(&placeable);
    VRN_ASSERT(building, "Placeable '%s' is not a Building.", placeable.getId().c_str());
    return *building;
}

}  // namespace

// --- loading ---

void ZOAnimModelMapper::load()
{
    AnimModelMapper::load();
    loadSizeMappings();
}

void ZOAnimModelMapper::loadSizeMappings()
{
    const JsonArray section = ConfigurationSet::getInstance().takeArray(kSizeSection, true);
    m_sizeMappings.clear();
    for (const JSONNode* node : section.node()) {
        if (node->type() != kJSONObject) continue;
        const JsonMap element(*node);
        const std::string text = element.toJsonString();
        const std::string& animId = element.getString("animId");
        if (animId.empty()) {
            VRN_CLOG("%s has an entry missing 'animId' value: %s", kSizeSection, text.c_str());
            continue;
        }
        const std::string& from = element.getString("from");
        if (from.empty()) {
            VRN_CLOG("%s with animId '%s' has an empty 'from' value: %s", kSizeSection, animId.c_str(), text.c_str());
            continue;
        }
        const std::vector<std::string> to = stringElements(element.getArray("to"));
        if (to.empty()) {
            VRN_CLOG("%s with animId '%s' has an empty 'to' value: %s", kSizeSection, animId.c_str(), text.c_str());
            continue;
        }

        auto mapping = std::make_unique<ZOAnimModelMapping>();
        mapping->initFromJson(element);
        const std::string firstKey = animId + ":" + from + ":" + to[0];
        if (m_sizeMappings.count(firstKey)) {
            VRN_CLOG("Could not insert with key '%s', ignoring.", firstKey.c_str());
            continue;
        }
        // Map entries never move, so the other sizes may point at the held mapping.
        const ZOAnimModelMapping* held = mapping.get();
        m_sizeMappings[firstKey].held = std::move(mapping);
        for (std::size_t i = 1; i < to.size(); ++i) {
            const std::string key = animId + ":" + from + ":" + to[i];
            if (m_sizeMappings.count(key)) {
                VRN_CLOG("Failed to insert animId='%s' fromSize='%s', toSize='%s'", animId.c_str(), from.c_str(),
                         to[i].c_str());
                continue;
            }
            m_sizeMappings[key].shared = held;
        }
    }
}

std::unique_ptr<AnimModelMapping> ZOAnimModelMapper::newMapping() const
{
    return std::make_unique<ZOAnimModelMapping>();
}

// --- the engine's operations ---

std::string ZOAnimModelMapper::mapModelForCharacter(const std::string& modelId, const Actor& actor,
                                                    const Placeable* building) const
{
    const ZOActor& zoActor = requireActor(actor);
    return mapModel(modelId, zoActor, dynamic_cast<const Building*>(building));
}

std::string ZOAnimModelMapper::mapAnimationForCharacter(const std::string& animationId, const Actor& actor,
                                                        const Placeable* building, const std::string& sizeKey) const
{
    const ZOActor& zoActor = requireActor(actor);
    return mapAnimation(animationId, zoActor, dynamic_cast<const Building*>(building), sizeKey);
}

std::string ZOAnimModelMapper::mapModelForBuilding(const std::string& modelId, const Placeable& building) const
{
    return mapBuildingModel(modelId, requireBuilding(building));
}

std::string ZOAnimModelMapper::mapAnimationForBuilding(const std::string& animationId, const Placeable& building) const
{
    return mapBuildingAnimation(animationId, requireBuilding(building));
}

// --- name forms ---

std::string ZOAnimModelMapper::withModelInterfix(const std::string& name, const ZOActor& actor)
{
    const std::size_t at = name.find(kLevelMarker);
    if (at == std::string::npos) return name;
    const CharacterSkinInfo* skin = actor.getSkin();
    const std::string tag = skin ? skin->modelInterfixTag() : std::string("L1");
    return name.substr(0, at) + tag + "_PS" + name.substr(at + kLevelMarker.size());
}

std::string ZOAnimModelMapper::withBuildingSkin(const std::string& name, const Building& building)
{
    const std::size_t at = name.find(kSkinSuffix);
    if (at == std::string::npos || at + kSkinSuffix.size() != name.size()) return name;
    return name.substr(0, at) + levelSuffix(building) + kSkinSuffix;
}

// --- finding names that exist ---

std::string ZOAnimModelMapper::findModelName(const std::string& name, const ZOActor& actor,
                                             const Building* building) const
{
    const std::string tagged = withModelInterfix(name, actor);
    if (building) {
        for (const std::string& candidate : {withBuildingSkin(tagged, *building), withBuildingSkin(name, *building)})
            if (modelExists(candidate)) return candidate;
    }
    for (const std::string* candidate : {&tagged, &name})
        if (modelExists(*candidate)) return *candidate;
    return {};
}

std::string ZOAnimModelMapper::findAnimationName(const std::string& name, const ZOActor& actor,
                                                 const Building* building) const
{
    const std::string tagged = withModelInterfix(name, actor);
    if (building) {
        const std::string& suffix = levelSuffix(*building);
        for (const std::string& candidate : {tagged + suffix, name + suffix})
            if (animationExists(candidate)) return candidate;
    }
    for (const std::string* candidate : {&tagged, &name})
        if (animationExists(*candidate)) return *candidate;
    return {};
}

// --- mapping for an actor ---

namespace {

// The mapping's rules in turn: all rules, and after an entry that names nothing that exists,
// the gender override. "" when nothing fits; the section's report when no rule matched.
enum class Section { Animations, Models };

template <typename Find>
std::string resolveExisting(const ZOAnimModelMapping& mapping, const ZOActor& actor, Section section,
                            const std::string& name, Find find)
{
    using Rule = ZOAnimModelMapping::Rule;
    ZOAnimModelMapping::Resolved last = mapping.resolve(actor, ZOAnimModelMapping::Mode::All);
    std::string result;
    if (last.rule != Rule::None) {
        result = find(last.name);
        if (result.empty() && last.rule == Rule::Entry) {
            last = mapping.resolve(actor, ZOAnimModelMapping::Mode::GenderOnly);
            if (last.rule != Rule::None) result = find(last.name);
        }
    }
    if (last.rule == Rule::None) {
        const char* id = actor.getId().c_str();
        if (section == Section::Animations)
            VRN_CLOG("CharAnimMapping '%s' has no character '%s' and no generic fallback", name.c_str(), id);
        else
            VRN_CLOG("CharModelMapping '%s' has no character '%s' and no generic fallback", name.c_str(), id);
    }
    return result;
}

const ZOAnimModelMapping* gameMapping(const AnimModelMapper::Mappings& mappings, const std::string& name)
{
    const auto it = mappings.find(name);
    return it == mappings.end() ? nullptr : dynamic_cast<const ZOAnimModelMapping*>(it->second.get());
}

}  // namespace

std::string ZOAnimModelMapper::mapModel(const std::string& name, const ZOActor& actor, const Building* building) const
{
    std::string result;
    if (const ZOAnimModelMapping* mapping = gameMapping(m_modelMappings, name)) {
        result = resolveExisting(*mapping, actor, Section::Models, name,
                                 [&](const std::string& candidate) { return findModelName(candidate, actor, building); });
    } else {
        result = findModelName(name, actor, building);
    }
    if (result.empty()) VRN_CLOG("Unable to map model '%s' for '%s'", name.c_str(), actor.getId().c_str());
    return result;
}

std::string ZOAnimModelMapper::mapAnimation(const std::string& name, const ZOActor& actor, const Building* building,
                                            const std::string& sizeKey) const
{
    if (!sizeKey.empty()) {
        const auto sized = m_sizeMappings.find(name + ":" + sizeKey);
        if (sized != m_sizeMappings.end()) return mapAnimationWithMapping(name, sized->second.mapping(), actor, building);
    }
    if (const ZOAnimModelMapping* mapping = gameMapping(m_animMappings, name))
        return mapAnimationWithMapping(name, *mapping, actor, building);
    std::string result = findAnimationName(name, actor, building);
    if (!result.empty()) return result;
    VRN_CLOG("Unable to map anim '%s' for '%s'", name.c_str(), actor.getId().c_str());
    return idleAnimation(actor);
}

std::string ZOAnimModelMapper::mapAnimationWithMapping(const std::string& name, const ZOAnimModelMapping& mapping,
                                                       const ZOActor& actor, const Building* building) const
{
    std::string result = resolveExisting(mapping, actor, Section::Animations, name, [&](const std::string& candidate) {
        return findAnimationName(candidate, actor, building);
    });
    if (!result.empty()) return result;
    VRN_CLOG("Unable to map anim '%s' for '%s'", name.c_str(), actor.getId().c_str());
    return idleAnimation(actor);
}

// --- mapping for a building ---

std::string ZOAnimModelMapper::mapBuildingModel(const std::string& name, const Building& building) const
{
    const std::string skinned = withBuildingSkin(name, building);
    if (modelExists(skinned)) return skinned;
    if (modelExists(name)) return name;
    VRN_CLOG("Couldn't map model '%s' for building '%s'", name.c_str(), building.getId().c_str());
    return {};
}

std::string ZOAnimModelMapper::mapBuildingAnimation(const std::string& name, const Building& building) const
{
    const std::string leveled = name + levelSuffix(building);
    return animationExists(leveled) ? leveled : name;
}

}  // namespace Vrn
