#include "ProgressionGateInfo.h"

#include "common/DLog.h"
#include "common/JsonMap.h"
#include "model/GoalManager.h"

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

    const std::string goalId = record.getStringOr("goalId", std::string());
    if (!goalId.empty()) m_goal = GoalManager::getInstance().findGoal(goalId);

    readToken(record, "unlockUnavailableToken", m_unlockUnavailable);
    readToken(record, "unlockedSubtitle", m_unlockedSubtitle);
    readToken(record, "unlockedDescription", m_unlockedDescription);

    if (record.getType("unlockItems") == JsonValueType::Array) {
        const JsonArray items = record.getArray("unlockItems");
        for (std::size_t i = 0; i < items.getSize(); ++i) {
            if (items.getType(i) == JsonValueType::String) {
                m_unlockItems.emplace_back(UnlockObject{items.getString(i)});
            } else if (items.getType(i) == JsonValueType::Array) {
                const JsonArray pair = items.getArray(i);
                if (pair.getSize() < 2)
                    VRN_FAIL("ProgressionGateInfo {%s} unlockItems must be object Id, or array of size "
                             "[{imageFileName}, {description token}].",
                             m_id.c_str());
                m_unlockItems.emplace_back(UnlockPicture{pair.getStringOr(0, std::string()),
                                                         LocalizedText(pair.getStringOr(1, std::string()).c_str())});
            }
        }
    }

    if (record.getType("price") == JsonValueType::String) m_price.setId(record.getString("price"));
    m_currentMaxCharacterLevel = record.getIntOr("currentMaxCharacterLevel", m_currentMaxCharacterLevel);
    m_nextMaxCharacterLevel = record.getIntOr("nextMaxCharacterLevel", m_nextMaxCharacterLevel);
    readToken(record, "currentUpgradeDescription", m_currentUpgradeDescription);
}

}  // namespace Vrn
