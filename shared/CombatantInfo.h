#pragma once
// The configuration record of an actor that fights: the actor keys, then its battle stats, boss
// modal style, battle perks and the styles its perk shows while locked.

#include <cstdint>
#include <string>
#include <vector>

#include "BattlePerkLockStyle.h"
#include "ZOActorInfo.h"

namespace Vrn {

class CombatantInfo : public ZOActorInfo {
public:
    void initFromJson(const JsonMap& record) override;

    // Battle stats and portraits
    const std::string& battleStatsId() const { return m_battleStatsId; }
    const std::string& bossModalStyle() const { return m_bossModalStyle; }
    int32_t attackPriority() const { return m_attackPriority; }
    const std::string& combatPortrait() const { return m_combatPortrait; }

    // Battle perks
    const std::vector<std::string>& battlePerkIds() const { return m_battlePerkIds; }
    const std::string& battlePerkLockPredicate() const { return m_battlePerkLockPredicate; }
    const std::vector<BattlePerkLockStyle>& battlePerkLockStyles() const { return m_battlePerkLockStyles; }
    const std::string& battlePerkSkinId() const { return m_battlePerkSkinId; }
    const std::string& battlePerkPortrait() const { return m_battlePerkPortrait; }

protected:
    void setCombatPortrait(std::string portrait) { m_combatPortrait = std::move(portrait); }

    // Heroes only.
    std::string m_battlePerkSkinId;
    std::string m_battlePerkPortrait;

private:
    std::string m_battleStatsId = "defaultBS";
    std::string m_bossModalStyle;
    std::vector<std::string> m_battlePerkIds;
    std::string m_battlePerkLockPredicate;
    std::vector<BattlePerkLockStyle> m_battlePerkLockStyles;
    int32_t m_attackPriority = 1;
    std::string m_combatPortrait;
};

}  // namespace Vrn
