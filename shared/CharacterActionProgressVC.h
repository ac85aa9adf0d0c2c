#pragma once
// The progress screen of a hero's running action. Its panels come with the character-action
// screens; the dialog manager opens it for a busy hero. Keeps the hero (not owned) and the flag
// of the request.

#include "CharacterActionProgressVCBase.h"

namespace Vrn {

class Character;

class CharacterActionProgressVC : public CharacterActionProgressVCBase {
public:
    CharacterActionProgressVC(Character& character, bool showProgress);
    ~CharacterActionProgressVC() override;

    Character* character() const { return m_character; }
    bool showsProgress() const { return m_showProgress; }

private:
    Character* m_character;
    bool m_showProgress;
};

}  // namespace Vrn
