#include "HangoutsCandidateInfoFactory.h"

namespace Vrn::Hangouts {

CandidateInfoFactory& CandidateInfoFactory::instance()
{
    static CandidateInfoFactory factory;
    return factory;
}

void CandidateInfoFactory::reload()
{
    ConfigObjectFactory::reload();
    if (m_ids.count(kDefaultId)) return;
    m_configs.replaceOrAdd(kDefaultId, JsonMap(R"({"characterId": "DEFAULT"})"));
    m_ids.insert(kDefaultId);
}

}  // namespace Vrn::Hangouts
