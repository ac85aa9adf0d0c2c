#include "combat/CombatSkin.h"

#include "combat/CombatJson.h"
#include "common/JsonMap.h"

namespace Vrn::Combat {

void SkinInfo::initFromJson(const JsonMap& json)
{
    m_id = Json::stringAt(json, "id");
    m_model = Json::stringAt(json, "model");
    m_portrait = Json::stringAt(json, "portrait");
}

SkinInfoFactory& SkinInfoFactory::instance()
{
    static SkinInfoFactory factory;
    return factory;
}

}  // namespace Vrn::Combat
