#include "ZOPlayArea.h"

#include <map>

#include "common/JsonMap.h"
#include "core/ConfigurationSet.h"

namespace Vrn {

namespace {

constexpr float kDefaultPanTime = 0.5f;

std::map<std::string, float>& panTimes()
{
    static std::map<std::string, float> times;
    return times;
}

}  // namespace

ZOPlayArea* ZOPlayArea::create(Space* space)
{
    auto* playArea = new ZOPlayArea(space);
    if (!playArea->init()) {
        delete playArea;
        return nullptr;
    }
    playArea->initTooltipLayer();
    playArea->autorelease();
    return playArea;
}

void ZOPlayArea::loadPanConfig()
{
    const JsonMap section = ConfigurationSet::getInstance().takeMap("PanConfig");
    std::map<std::string, float> times;
    for (const std::string& name : section.getKeys()) {
        if (section.getType(name) != JsonValueType::Object) continue;
        times[name] = section.getMap(name).getFloatOr("panTime", kDefaultPanTime);
    }
    panTimes() = std::move(times);
}

float ZOPlayArea::panTimeFor(const std::string& name, float fallback)
{
    const auto found = panTimes().find(name);
    return found == panTimes().end() ? fallback : found->second;
}

}  // namespace Vrn
