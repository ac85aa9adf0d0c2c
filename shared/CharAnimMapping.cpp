#include "CharAnimMapping.h"

#include "CharacterSkinInfo.h"
#include "ZOActor.h"
#include "ZOActorInfo.h"
#include "common/JsonMap.h"

namespace Vrn {

void ZOAnimModelMapping::initFromJson(const JsonMap& json)
{
    AnimModelMapping::initFromJson(json);
    m_maleOverride = json.getString("maleOverride");
    m_femaleOverride = json.getString("femaleOverride");
}

ZOAnimModelMapping::Resolved ZOAnimModelMapping::resolve(const ZOActor& actor, Mode mode) const
{
    if (mode == Mode::All) {
        if (const CharacterSkinInfo* skin = actor.getSkin())
            if (const std::string* target = find(skin->skinId())) return {*target, Rule::Entry};
        if (const std::string* target = find(actor.getId())) return {*target, Rule::Entry};
    }
    const ZOActorInfo* info = actor.getInfo();
    const bool female = info && info->isFemale();
    const std::string& genderName = female ? m_femaleOverride : m_maleOverride;
    if (!genderName.empty()) return {genderName, Rule::Gender};
    return {m_name, Rule::None};
}

}  // namespace Vrn
