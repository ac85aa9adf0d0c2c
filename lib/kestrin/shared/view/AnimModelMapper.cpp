#include "view/AnimModelMapper.h"

#include "common/JsonMap.h"
#include "core/ConfigurationSet.h"

namespace Vrn {

namespace {

void readSection(const AnimModelMapper& mapper, const char* name, AnimModelMapper::Mappings& into)
{
    const JsonMap section = ConfigurationSet::getInstance().takeMap(name);
    for (const std::string& key : section.getKeys()) {
        std::unique_ptr<AnimModelMapping> mapping = mapper.newMapping();
        mapping->initFromJson(section.getMap(key));
        into[key] = std::move(mapping);
    }
}

}  // namespace

void AnimModelMapper::load()
{
    m_animMappings.clear();
    m_modelMappings.clear();
    readSection(*this, "CharAnimMapping", m_animMappings);
    readSection(*this, "CharModelMapping", m_modelMappings);
}

std::string AnimModelMapper::mapModelForCharacter(const std::string& modelId, const Actor&, const Placeable*) const
{
    return modelId;
}

std::string AnimModelMapper::mapAnimationForCharacter(const std::string& animationId, const Actor&, const Placeable*,
                                                      const std::string&) const
{
    return animationId;
}

std::string AnimModelMapper::mapModelForBuilding(const std::string& modelId, const Placeable&) const { return modelId; }

std::string AnimModelMapper::mapAnimationForBuilding(const std::string& animationId, const Placeable&) const
{
    return animationId;
}

std::unique_ptr<AnimModelMapping> AnimModelMapper::newMapping() const { return std::make_unique<AnimModelMapping>(); }

std::string AnimModelMapper::mapAnimation(const std::string& animationId, const std::string& key) const
{
    const auto entry = m_animMappings.find(animationId);
    if (entry == m_animMappings.end()) return animationId;
    const std::string* value = entry->second->find(key);
    return value ? *value : animationId;
}

}  // namespace Vrn
