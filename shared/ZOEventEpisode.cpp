#include "ZOEventEpisode.h"

#include "common/CLog.h"
#include "common/JsonMap.h"
#include "common/Localization/LocalDataManager.h"

namespace Vrn {

namespace {

std::string textOf(const JsonMap& json, const char* key)
{
    return json.getType(key) == JsonValueType::String ? json.getString(key) : std::string();
}

std::string textAt(const JsonArray& pair, std::size_t index)
{
    return pair.getType(index) == JsonValueType::String ? pair.getString(index) : std::string();
}

// Pairs [name, argument]; other arrays are reported, non-arrays skipped.
ActionPerformer::ActionList readActions(const JsonMap& json, bool starting, const std::string& episodeId)
{
    ActionPerformer::ActionList actions;
    const JsonArray list = json.getArray(starting ? "startActions" : "endActions");
    for (std::size_t i = 0; i < list.getSize(); ++i) {
        if (list.getType(i) != JsonValueType::Array) continue;
        const JsonArray pair = list.getArray(i);
        if (pair.getSize() != 2) {
            if (starting)
                VRN_CLOG("Invalid format in startingActions column for EventEpisode '%s'", episodeId.c_str());
            else
                VRN_CLOG("Invalid format in endingActions column for EventEpisode '%s'", episodeId.c_str());
            continue;
        }
        actions.emplace_back(textAt(pair, 0), textAt(pair, 1));
    }
    return actions;
}

}  // namespace

void ZOEventEpisode::initFromJson(const JsonMap& json)
{
    m_episodeId = textOf(json, "episodeId");
    m_name = LocalDataManager::getInstance().localizeOrEmpty(textOf(json, "name"));
    m_startActions = readActions(json, true, m_episodeId);
    m_endActions = readActions(json, false, m_episodeId);
    m_timedPromoId = textOf(json, "timedPromoId");
    m_totalFunction = textOf(json, "totalFunction");
    m_requiredCount = json.getIntOr("requiredCount", 0);
}

ZOEventEpisodeFactory& ZOEventEpisodeFactory::instance()
{
    static ZOEventEpisodeFactory factory;
    return factory;
}

}  // namespace Vrn
