#pragma once
// One character's configuration: a record of the table "Character" (CharacterInfoFactory).
// First form: the id and the skin a character wears by default; the rest of the character's
// keys join with the characters' own code.

#include <string>

namespace Vrn {

class JsonMap;

class CharacterInfo {
public:
    virtual ~CharacterInfo() = default;

    void initFromJson(const JsonMap& record);

    const std::string& characterId() const { return m_characterId; }
    const std::string& defaultSkinId() const { return m_defaultSkinId; }

private:
    std::string m_characterId;
    std::string m_defaultSkinId;
};

}  // namespace Vrn
