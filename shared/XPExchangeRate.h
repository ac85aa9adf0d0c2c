#pragma once
// One XP exchange rate: the experience one item of a loot gives a hero. A record of the table
// "XPExchangeRate"; a missing key keeps the value the record holds (base experience 1).

#include <cstdint>
#include <string>

namespace Vrn {

class JsonMap;

class XPExchangeRate {
public:
    virtual ~XPExchangeRate() = default;

    void initFromJson(const JsonMap& record);

    // The loot whose items are exchanged (resolved by the loot tables).
    const std::string& lootId() const { return m_lootId; }
    int64_t baseXp() const { return m_baseXp; }

private:
    std::string m_lootId;
    int64_t m_baseXp = 1;
};

}  // namespace Vrn
