#pragma once
// One running character action: its configuration record, its building (null in the open), its
// remaining time, its hero, its supports (ordered by address, fixed for the action's life) and
// the hero's followers. A loot dropper: its saved roll decides which drops its completion pays.
// The action's kind of place is read from the record at creation and may be overridden for this
// action alone (debris clearing), so the shared record stays as read.

#include <cstdint>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "LootDropper.h"
#include "Reward.h"

namespace KestrinMessages {
class CharacterAction;
}

namespace Vrn {

class Character;
class CharacterActionInfo;
enum class CharacterActionType : int32_t;
class Placeable;

class CharacterAction : public LootDropper {
public:
    // Why a hero may not take an action (blockedReason).
    enum BlockedReason : int32_t { NotBlocked = 0, CharacterLocked = 1, SkinNotOwned = 5, CharacterBusy = 7 };

    // Starts with the record's effective duration left and a fresh roll.
    CharacterAction(std::shared_ptr<CharacterActionInfo> info, Placeable* building);

    // Configuration and place
    const CharacterActionInfo& info() const { return *m_info; }
    const std::shared_ptr<CharacterActionInfo>& sharedInfo() const { return m_info; }
    Placeable* building() const { return m_building; }
    // The record's "actionType" unless overridden for this action.
    CharacterActionType actionType() const { return m_actionType; }
    void overrideActionType(CharacterActionType type) { m_actionType = type; }
    bool isHideOut() const;
    // Whether the record lists the group; fatal without a record.
    bool isInGroup(const std::string& groupId) const;

    // Time
    double remainingTime() const { return m_remainingTime; }
    void setRemainingTime(double seconds) { m_remainingTime = seconds; }
    // Counts the remaining time down, never below 0; a step ending on one of the record's
    // progress marks (in whole seconds) tells the tutorial.
    void passTime(double seconds);
    // A new action shortened by a skin's boost (a negative boost lengthens it); never below 0.
    void spendBoost(int32_t seconds);
    bool isTimeUp() const { return m_remainingTime <= 0.0; }
    // The share done of the record's effective duration now.
    double getProgress() const;
    // Finishing the rest costs less than one premium unit on the standard curve.
    bool isFastFinishFree() const;

    // Characters
    Character* character() const { return m_character; }
    void setCharacter(Character* character) { m_character = character; }
    // False when the hero supports it already.
    bool addSupport(Character* character) { return m_supports.insert(character).second; }
    // The position of the support with that character id, counted from 0.
    std::optional<std::size_t> supportIndex(const std::string& characterId) const;
    const std::set<Character*>& supports() const { return m_supports; }
    void addFollower(Character* character) { m_followers.push_back(character); }
    const std::vector<Character*>& followers() const { return m_followers; }

    // Rewards: the record's reward, then its drops rolled "boostDropMultiplier" times with the
    // same roll (one pick per time for unique drops).
    Reward rollDrops();

    // Saving: id, time left, the hero's slot (not for hidden actions), roll and supports.
    void saveState(KestrinMessages::CharacterAction& message, const Character& hero) const;
    // Time left and roll (a record without one keeps the current roll).
    void loadState(const KestrinMessages::CharacterAction& saved);

    // Whether the hero may lead the action now (NotBlocked) or why not. Fatal when no lead entry
    // of the record matches the hero.
    static int32_t blockedReason(const CharacterActionInfo& info, Character* hero);

private:
    std::shared_ptr<CharacterActionInfo> m_info;
    Placeable* m_building;
    CharacterActionType m_actionType;
    double m_remainingTime;
    Character* m_character = nullptr;
    std::set<Character*> m_supports;
    std::vector<Character*> m_followers;
};

}  // namespace Vrn
