#pragma once
// The process-wide registry of tip sets keyed by name (exact, case-sensitive), and the note that
// announces that tips have been loaded. Whatever loads tips adds its sets and then posts
// TipsLoadedNote; the game loading screen reads "loadingScreenTips" and empties the registry when
// it goes. Main thread only; nothing of it is saved.

#include <map>
#include <string>
#include <vector>

#include "ZOTip.h"

namespace Vrn {

// Tips have been loaded into the registry.
struct TipsLoadedNote {};

// A titled, ordered list of tips.
struct TipSet {
    std::string title;
    std::vector<ZOTip> tips;
};

using TipsRegistry = std::map<std::string, TipSet>;

// The registry, created empty on first use.
TipsRegistry& tipsRegistry();
// A copy of the set stored under the name; an empty set when there is none.
TipSet findTipSet(const TipsRegistry& registry, const std::string& name);
// Stores a set under the name, replacing one of the same name.
void addTipSet(TipsRegistry& registry, const std::string& name, TipSet set);
// Empties the whole registry.
void clearTipsRegistry(TipsRegistry& registry);

}  // namespace Vrn
