#pragma once
// A character's hangouts candidate record: a record of the section "HangoutsCandidate" keyed by
// the character's "characterId" (Hangouts::CandidateInfoFactory). Hero records link to theirs.
// Holds its id only until hangouts read more of it.

#include <string>

namespace Vrn {

class JsonMap;

namespace Hangouts {

class CandidateInfo {
public:
    virtual ~CandidateInfo() = default;
    virtual void initFromJson(const JsonMap& record);

    const std::string& characterId() const { return m_characterId; }

private:
    std::string m_characterId;
};

}  // namespace Hangouts
}  // namespace Vrn
