#include "RateGameState.h"

#include "Torvik.pb.h"

namespace Vrn {

void RateGameState::load(const KestrinMessages::RateGameState& in)
{
    for (const auto& entry : in.version_values()) m_countsByVersion[Version(entry.key())] = entry.value();
    for (const std::string& text : in.versions()) m_versions.emplace_back(text);
}

void RateGameState::save(KestrinMessages::RateGameState& out) const
{
    for (const auto& [version, count] : m_countsByVersion) {
        auto& entry = *out.add_version_values();
        entry.set_key(version.toString());
        entry.set_value(count);
    }
    for (const Version& version : m_versions) out.add_versions(version.toString());
}

}  // namespace Vrn
