#pragma once
// Makes the actor of a configured character: the record's "class" chooses the actor class, which
// is built with the record. Stateless; one per process.

#include <memory>
#include <string>

namespace Vrn {

class ZOActor;

class CharacterFactory {
public:
    static CharacterFactory& instance();

    // Whether the character table has the id (creates no record).
    bool hasCharacterForId(const std::string& characterId) const;
    // A new actor of the configured class, never null; fatal for an empty id, an unknown id or
    // an unknown class.
    std::shared_ptr<ZOActor> newCharacterForId(const std::string& characterId) const;
};

}  // namespace Vrn
