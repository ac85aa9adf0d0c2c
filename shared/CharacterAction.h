#pragma once
// One running character action: its configuration record, its building (null in the open), its
// remaining time, its lead, its supports (ordered by address) and the lead's followers. First
// form, as the sequence coordinator sees it. The action's kind is read from the record at
// creation and may be overridden for this action alone (debris clearing), so the shared record
// stays as read.

#include <cstdint>
#include <memory>
#include <optional>
#include <set>
#include <vector>

namespace KestrinMessages {
class CharacterAction;
}

namespace Vrn {

class Character;
class CharacterActionInfo;
enum class CharacterActionType : int32_t;
class Placeable;

class CharacterAction {
public:
    CharacterAction(std::shared_ptr<CharacterActionInfo> info, Placeable* building);

    // Configuration and place
    const CharacterActionInfo& info() const { return *m_info; }
    const std::shared_ptr<CharacterActionInfo>& sharedInfo() const { return m_info; }
    Placeable* building() const { return m_building; }
    // The record's "actionType" unless overridden for this action.
    CharacterActionType actionType() const { return m_actionType; }
    void overrideActionType(CharacterActionType type) { m_actionType = type; }

    // Time
    double remainingTime() const { return m_remainingTime; }
    void setRemainingTime(double seconds) { m_remainingTime = seconds; }
    // Counts the remaining time down, never below 0; reaching one of the record's progress marks
    // (in whole seconds) tells the tutorial.
    void passTime(double seconds);
    bool isTimeUp() const { return m_remainingTime <= 0.0; }
    bool isHideOut() const;
    // Remaining time from the save.
    void loadState(const KestrinMessages::CharacterAction& saved);

    // Characters
    Character* lead() const { return m_lead; }
    void setLead(Character* lead) { m_lead = lead; }
    void addSupport(Character* character) { m_supports.insert(character); }
    // The support's position among the supports, counted from 0.
    std::optional<std::size_t> supportIndex(const Character* character) const;
    const std::set<Character*>& supports() const { return m_supports; }
    void addFollower(Character* character) { m_followers.push_back(character); }
    const std::vector<Character*>& followers() const { return m_followers; }

private:
    std::shared_ptr<CharacterActionInfo> m_info;
    Placeable* m_building;
    CharacterActionType m_actionType;
    double m_remainingTime;
    Character* m_lead = nullptr;
    std::set<Character*> m_supports;
    std::vector<Character*> m_followers;
};

}  // namespace Vrn
