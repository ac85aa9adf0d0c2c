#pragma once
// One episode of a live event (section "ZOEventEpisode", keyed by "episodeId"): the promotion and
// the script condition that gate its beginning, and the actions run when it begins and when it
// is finished. The factory caches records until the next reload.

#include <cstdint>
#include <string>

#include "core/ActionPerformer.h"
#include "core/ConfigObjectFactory.h"

namespace Vrn {

class JsonMap;

class ZOEventEpisode {
public:
    void initFromJson(const JsonMap& json);

    const std::string& episodeId() const { return m_episodeId; }
    const std::string& name() const { return m_name; }
    const std::string& timedPromoId() const { return m_timedPromoId; }
    const std::string& totalFunction() const { return m_totalFunction; }
    int32_t requiredCount() const { return m_requiredCount; }
    const ActionPerformer::ActionList& startActions() const { return m_startActions; }
    const ActionPerformer::ActionList& endActions() const { return m_endActions; }

private:
    std::string m_episodeId;
    std::string m_name;
    std::string m_timedPromoId;
    std::string m_totalFunction;
    int32_t m_requiredCount = 0;
    ActionPerformer::ActionList m_startActions;
    ActionPerformer::ActionList m_endActions;
};

class ZOEventEpisodeFactory : public ConfigObjectFactory<ZOEventEpisode, DefaultFactory> {
public:
    static ZOEventEpisodeFactory& instance();

private:
    ZOEventEpisodeFactory() : ConfigObjectFactory("ZOEventEpisode", "episodeId") {}
};

}  // namespace Vrn
