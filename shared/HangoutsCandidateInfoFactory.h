#pragma once
// The hangouts candidate records: section "HangoutsCandidate", keyed by "characterId". It always
// holds a record "DEFAULT" (an empty one is added when the section has none), which heroes
// without a record of their own link to. One per process; the configuration load reloads it
// before the character records.

#include "HangoutsCandidateInfo.h"
#include "core/ConfigObjectFactory.h"

namespace Vrn::Hangouts {

class CandidateInfoFactory : public ConfigObjectFactory<CandidateInfo, CandidateInfoFactory> {
public:
    static CandidateInfoFactory& instance();

    void reload() override;

    static constexpr const char* kDefaultId = "DEFAULT";

private:
    CandidateInfoFactory() : ConfigObjectFactory("HangoutsCandidate", "characterId") {}
};

}  // namespace Vrn::Hangouts
