#pragma once
// One experience item offered to a hero: an exchange rate, how many of its loot the player
// holds, the bonus the hero's class gives it and the experience one item is worth.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace Vrn {

class XPExchangeRate;
class XPExchangeRateClass;

struct XPExchangeItem {
    // Counts of a loot item the player holds.
    using LootCount = std::function<int64_t(const std::string& lootId)>;

    // Every exchange rate usable by the class, in ascending loot id, held or not: a listed item
    // earns the class bonus when the class may use every item; an unlisted one is usable without
    // bonus only then.
    static std::vector<XPExchangeItem> listFor(const XPExchangeRateClass& xpClass, const LootCount& count);

    // The experience of all held items.
    static int64_t totalXp(const std::vector<XPExchangeItem>& items);

    const XPExchangeRate* rate = nullptr;
    int64_t count = 0;
    float bonus = 0;
    int64_t xpPerItem = 0;
};

}  // namespace Vrn
