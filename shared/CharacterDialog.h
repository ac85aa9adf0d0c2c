#pragma once
// One exchange of a character conversation: who stands on each side, what each says and which
// record follows ("end" closes the conversation). Read from the binary section "CharacterDialog"
// by "dialogID"; the manager keeps each record once read.

#include <string>

#include "core/BinaryObjectFactory.h"

namespace Vrn {

class CharacterDialog {
public:
    // Fatal "CharacterDialog %s has nextDialogID to itself" for a record that follows itself.
    void initFromBson(const Bson::View& view);

    // The line of a side: its text, else its fallback text.
    const std::string& leftLine() const { return m_leftText.empty() ? m_fallbackLeftText : m_leftText; }
    const std::string& rightLine() const { return m_rightText.empty() ? m_fallbackRightText : m_rightText; }
    bool isLast() const { return m_nextDialogId == "end"; }

    std::string m_dialogId;
    std::string m_nextDialogId;
    std::string m_leftCharacterName;
    std::string m_rightCharacterName;
    std::string m_leftText;
    std::string m_fallbackLeftText;
    std::string m_rightText;
    std::string m_fallbackRightText;
};

class CharacterDialogManager : public BinaryObjectFactory<CharacterDialog, CharacterDialogManager> {
public:
    CharacterDialogManager() : BinaryObjectFactory("CharacterDialog", "dialogID") {}
    static CharacterDialogManager& instance();
};

}  // namespace Vrn
