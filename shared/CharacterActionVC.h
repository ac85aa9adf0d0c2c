#pragma once
// The character-action screen ("CharacterActionModal"): what a hero can do at a building. Its
// panels come with the character-action screens; the HUD tells it apart from other screens and
// the dialog manager opens it for a hero with its text. Keeps the hero (not owned) and a copy of
// the text.

#include <string>

#include "ZOSoundVC.h"

namespace Vrn {

class Character;

class CharacterActionVC : public ZOSoundVC {
public:
    CharacterActionVC();
    CharacterActionVC(Character& character, const std::string& text);
    ~CharacterActionVC() override;

    Character* character() const { return m_character; }
    const std::string& text() const { return m_text; }

private:
    Character* m_character = nullptr;
    std::string m_text;
};

}  // namespace Vrn
