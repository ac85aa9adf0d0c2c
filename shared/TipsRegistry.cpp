#include "TipsRegistry.h"

namespace Vrn {

TipsRegistry& tipsRegistry()
{
    static TipsRegistry registry;
    return registry;
}

TipSet findTipSet(const TipsRegistry& registry, const std::string& name)
{
    const auto found = registry.find(name);
    return found == registry.end() ? TipSet{} : found->second;
}

void addTipSet(TipsRegistry& registry, const std::string& name, TipSet set)
{
    registry[name] = std::move(set);
}

void clearTipsRegistry(TipsRegistry& registry)
{
    registry.clear();
}

}  // namespace Vrn
