#pragma once
// A hero's configuration record (class "Character" of the section "Character"): the combatant
// keys, then the level set, bribery, shop and unlock data, its colour and groups, and links to its
// early-unlock offer and its hangouts candidate record. The links are held with shared ownership,
// so a hero record kept past a reload of those tables still refers to live records.

#include <cstdint>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "CombatantInfo.h"
#include "Predicate.h"
#include "math/Vec3.h"

namespace Vrn {

struct CharacterEarlyUnlockInfo;
namespace Hangouts {
class CandidateInfo;
}

class CharacterInfo : public CombatantInfo {
public:
    CharacterInfo();
    void initFromJson(const JsonMap& record) override;

    // Levels and bribery
    const std::string& levelSetId() const { return m_levelSetId; }
    const std::string& briberyId() const { return m_briberyId; }
    const std::vector<std::string>& pastBriberyIds() const { return m_pastBriberyIds; }
    const std::string& bribeTooltipBoneId() const { return m_bribeTooltipBoneId; }
    const std::string& bribeSequenceId() const { return m_bribeSequenceId; }
    const std::string& eventId() const { return m_eventId; }

    // Shop and unlock presentation
    const std::string& shopCellImage() const { return m_shopCellImage; }
    const std::string& bribeLockImage() const { return m_bribeLockImage; }
    const std::string& bribeUnlockImage() const { return m_bribeUnlockImage; }
    const std::string& unlockDescription1() const { return m_unlockDescription1; }
    const std::string& unlockDescription2() const { return m_unlockDescription2; }
    const sg::Vec3& characterColor() const { return m_characterColor; }
    const std::set<std::string>& groups() const { return m_groups; }

    // Unlock rules
    bool isPremium() const { return m_isPremium; }
    bool unlockHidden() const { return m_unlockHidden; }
    bool updateUnbribedPosOnLoad() const { return m_updateUnbribedPosOnLoad; }
    bool selectOnSpawn() const { return m_selectOnSpawn; }
    int32_t unlockSortOrder() const { return m_unlockSortOrder; }
    const std::string& unlockPredicate() const { return m_unlockPredicate; }
    const std::string& spawnedDialogueId() const { return m_spawnedDialogueId; }
    const std::string& isPremiumPredicate() const { return m_isPremiumPredicate; }
    const Predicate& unlockedPredicate() const { return m_unlockedPredicate; }

    // Early unlock: the linked offer (the hero's own, else "DEFAULT"), and whether the hero counts
    // as unlocked early now (the offer is enabled and its predicate holds; an empty one is false).
    const CharacterEarlyUnlockInfo* earlyUnlock() const { return m_earlyUnlock.get(); }
    bool isConsideredEarlyUnlock() const;

    // Hangouts: the linked candidate record (the hero's own, else "DEFAULT").
    const Hangouts::CandidateInfo* hangoutCandidate() const { return m_hangoutCandidate.get(); }

private:
    std::string m_levelSetId;
    std::string m_briberyId;
    std::vector<std::string> m_pastBriberyIds;
    std::string m_bribeTooltipBoneId;
    std::string m_shopCellImage;
    std::string m_bribeLockImage;
    std::string m_bribeUnlockImage;
    std::string m_unlockDescription1;
    std::string m_unlockDescription2;
    std::string m_bribeSequenceId;
    std::string m_eventId;
    sg::Vec3 m_characterColor{1, 1, 1};
    std::set<std::string> m_groups;
    bool m_isPremium = false;
    bool m_unlockHidden = false;
    bool m_updateUnbribedPosOnLoad = true;
    bool m_selectOnSpawn = true;
    int32_t m_unlockSortOrder = 0;
    std::string m_unlockPredicate;
    std::string m_spawnedDialogueId;
    std::string m_isPremiumPredicate;
    Predicate m_unlockedPredicate;
    std::shared_ptr<const CharacterEarlyUnlockInfo> m_earlyUnlock;
    std::shared_ptr<const Hangouts::CandidateInfo> m_hangoutCandidate;
};

}  // namespace Vrn
