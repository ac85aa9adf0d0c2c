#pragma once
// A loot drop: one record of the table "LootDrop" (LootDropFactory), a configured reward with a
// probability in percent, a condition, an optional need test and an optional luck curve. The
// drop's luck total lives in the local player's LuckTracker under the drop id.

#include <string>

#include "Predicate.h"

namespace Vrn {

class JsonMap;
class RewardInfo;

class LootDrop {
public:
    LootDrop();

    void initFromJson(const JsonMap& record);

    // Deciding
    // Probability above 0, then the predicate, then (with onlyIfNeeded) a loot item of the
    // reward that the local player still needs.
    bool isEligible() const;
    // The probability times the luck curve at the drop's luck; unchanged at 100 or more or
    // without a curve. Not clamped.
    float effectiveProbability() const;

    // Luck book-keeping after a decision; nothing at 100 or more or without a curve.
    // Spends 100 luck (stopping at 0 with clampProbability).
    void recordHit() const;
    void recordMiss(float amount) const;

    const std::string& dropId() const { return m_dropId; }
    const std::string& rewardId() const { return m_rewardId; }
    float getProbability() const { return m_probability; }
    const std::string& rarityToken() const { return m_rarityToken; }
    bool onlyIfNeeded() const { return m_onlyIfNeeded; }
    const Predicate& predicate() const { return m_predicate; }
    const std::string& probabilityFunc() const { return m_probabilityFunc; }
    bool clampProbability() const { return m_clampProbability; }

    // The configured reward (fatal for a drop without one or an unknown id).
    const RewardInfo* getReward() const;
    // Whether a loot id of the reward names an item matching the text; unknown ids never match.
    bool hasLootMatching(const std::string& text) const;

private:
    friend class LootDropFactory;

    bool usesLuck() const { return m_probability < 100.0f && !m_probabilityFunc.empty(); }

    std::string m_dropId;
    std::string m_rewardId;
    float m_probability = 100.0f;
    std::string m_rarityToken;
    bool m_onlyIfNeeded = false;
    Predicate m_predicate;
    std::string m_probabilityFunc;
    bool m_clampProbability = true;
};

}  // namespace Vrn
