#pragma once
// One XP exchange class: the loot items a class of heroes may convert to experience, and the
// bonus they get. A record of the table "XPExchangeClass"; a missing key keeps the value the
// record holds (no items, bonus 0, every item allowed).

#include <set>
#include <string>

namespace Vrn {

class JsonMap;

class XPExchangeRateClass {
public:
    virtual ~XPExchangeRateClass() = default;

    void initFromJson(const JsonMap& record);

    const std::string& classId() const { return m_classId; }
    const std::set<std::string>& itemList() const { return m_itemList; }
    float bonusAmount() const { return m_bonusAmount; }
    bool canUseAllItems() const { return m_canUseAllItems; }

private:
    std::string m_classId;
    std::set<std::string> m_itemList;
    float m_bonusAmount = 0.0f;
    bool m_canUseAllItems = true;
};

}  // namespace Vrn
