#pragma once
// The hangouts of one live event as the campus sees them: an entry per hero taking part, each
// holding the campus's actor of that hero once the campus has one (shared with the campus). The
// player owns its managers by event id; main thread only. Until hangouts run, a manager knows
// its entries and nothing of their meetings.

#include <map>
#include <memory>
#include <string>

#include "PrizeLadder.h"

namespace Vrn {

class Character;

namespace Hangouts {

class Manager {
public:
    explicit Manager(std::string eventId) : m_eventId(std::move(eventId)) {}

    // Whether hangouts run for the player: the predicate
    // "HangoutsParameters.hangoutsEnabledPredicate" (an empty one is false), asked at each call.
    static bool isEnabled();

    const std::string& eventId() const { return m_eventId; }

    // Entries, by character id; an entry holds no actor until one is attached.
    void addEntry(const std::string& characterId);
    bool hasEntry(const std::string& characterId) const { return m_entries.count(characterId) > 0; }
    std::shared_ptr<Character> character(const std::string& characterId) const;

    // Stores the character in its entry, releasing the one held before; nothing without an entry.
    void attachCharacter(const std::shared_ptr<Character>& character);

    // The hangouts prize ladder (the default manager's, of the empty event id).
    PrizeLadder& prizeLadder() { return m_prizeLadder; }

private:
    std::string m_eventId;
    PrizeLadder m_prizeLadder;
    std::map<std::string, std::shared_ptr<Character>> m_entries;
};

}  // namespace Hangouts
}  // namespace Vrn
