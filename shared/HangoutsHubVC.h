#pragma once
// The hangouts hub screen of a relationship, made through its builder: a remembered pair of heroes
// or the given ones, and the hangout action, picked or with the picker to open. Until the hub is
// built, the builder makes its stand-in screen, which keeps what it was given.

#include <array>
#include <memory>
#include <string>
#include <vector>

namespace Vrn {

class Character;
class CharacterActionInfo;
class ViewController;

namespace Hangouts {

// The relationship's heroes whose active action is the hangout action, sorted. Hangouts do not run
// yet, so no hero is on one.
std::vector<std::shared_ptr<Character>> heroesOnAction(const std::string& relationshipId,
                                                       const CharacterActionInfo& action);

}  // namespace Hangouts

// The hub screen itself comes with the hangouts; its builder makes the stand-in until then.
class HangoutsHubVC {
public:
    class Builder;
};

class HangoutsHubVC::Builder {
public:
    explicit Builder(std::string relationshipId) : m_relationshipId(std::move(relationshipId)) {}

    Builder& restoreLastPair();
    Builder& setActionPicker(const CharacterActionInfo& action);
    Builder& setAction(const CharacterActionInfo& action);
    Builder& setHero(int slot, const std::shared_ptr<Character>& hero);
    // The stand-in "Vrn::HangoutsHubVC" with the relationship, the action, the two heroes' ids and
    // the steps asked for ("restoreLastPair", "actionPicker"; empty when not asked).
    std::shared_ptr<ViewController> build() const;

private:
    std::string m_relationshipId;
    std::string m_actionId;
    std::array<std::string, 2> m_heroIds;
    bool m_restoreLastPair = false;
    bool m_actionPicker = false;
};

}  // namespace Vrn
