#include "ProgressionGateInfo.h"

#include "common/DLog.h"
#include "common/JsonMap.h"

namespace Vrn {

namespace {

void readToken(const JsonMap& record, const char* key, LocalizedText& text)
{
    if (record.getType(key) == JsonValueType::String) text.setToken(record.getString(key).c_str());
}

}  // namespace

void ProgressionGateInfo::initFromJson(const JsonMap& record)
{
    m_id = record.getStringOr("id", m_id);
    m_goalId = record.getStringOr("goalId", m_goalId);
    readToken(record, "unlockUnavailableToken", m_unlockUnavailable);
    readToken(record, "unlockedSubtitle", m_unlockedSubtitle);
    readToken(record, "unlockedDescription", m_unlockedDescription);
    readToken(record, "currentUpgradeDescription", m_currentUpgradeDescription);

    if (record.getType("unlockItems") == JsonValueType::Array) {
        m_unlockItems.clear();
        const JsonArray items = record.getArray("unlockItems");
        for (std::size_t i = 0; i < items.getSize(); ++i) {
            if (items.getType(i) == JsonValueType::String) {
                m_unlockItems.push_back(UnlockItem{items.getString(i), {}, {}});
            } else if (items.getType(i) == JsonValueType::Array) {
                const JsonArray pair = items.getArray(i);
                if (pair.getSize() < 2)
                    VRN_FAIL("ProgressionGateInfo {%s} unlockItems must be object Id, or array of size "
                             "[{imageFileName}, {description token}].",
                             m_id.c_str());
                m_unlockItems.push_back(
                    UnlockItem{{}, pair.getStringOr(0, std::string()), LocalizedText(pair.getString(1).c_str())});
            }
        }
    }
    m_priceId = record.getStringOr("price", m_priceId);
    m_currentMaxCharacterLevel = record.getIntOr("currentMaxCharacterLevel", m_currentMaxCharacterLevel);
    m_nextMaxCharacterLevel = record.getIntOr("nextMaxCharacterLevel", m_nextMaxCharacterLevel);
}

}  // namespace Vrn
