#include "VisitingCharacterInfo.h"

#include "common/JsonMap.h"

namespace Vrn {

void VisitingCharacterInfo::initFromJson(const JsonMap& record)
{
    ZOActorInfo::initFromJson(record);
    m_hudDialogue = record.getString("hudDialogue");
    const std::vector<std::string> ids = record.getStringList("modalIds");
    std::vector<std::string> predicates = record.getStringList("modalPredicates");
    // Predicates pair with ids by position: missing ones are empty, extra ones are dropped.
    predicates.resize(ids.size());
    m_modals.clear();
    for (std::size_t i = 0; i < ids.size(); ++i) m_modals.emplace_back(ids[i], predicates[i]);
    m_despawnPredicate = record.getString("despawnPredicate");
}

}  // namespace Vrn
