#include "HangoutsCandidateInfo.h"

#include "common/JsonMap.h"

namespace Vrn::Hangouts {

void CandidateInfo::initFromJson(const JsonMap& record)
{
    m_characterId = record.getString("characterId");
}

}  // namespace Vrn::Hangouts
