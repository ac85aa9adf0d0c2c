#include "HintContextParams.h"

#include "DialogNotes.h"
#include "HUDDialogueFactory.h"

namespace Vrn {

HintContextParams::HintContextParams(const std::string& dialogueId)
    : m_dialogue(HUDDialogueFactory::instance().getConfig(dialogueId))
{
}

HintContextParams::HintContextParams(const ShowHUDDialogueNote& note)
    : m_dialogue(HUDDialogueFactory::instance().getConfig(note.dialogueId)),
      m_args(note.args),
      m_callback(note.callback),
      m_eatsTouches(note.eatsTouches),
      m_hasScrim(note.hasScrim),
      m_ctaToken(note.ctaToken),
      m_persistent(true)
{
    if (note.displayTime > 0.0f) m_displayTime = note.displayTime;
}

HintContextParams::HintContextParams(const ShowTimedHUDDialogueNote& note)
    : m_dialogue(HUDDialogueFactory::instance().getConfig(note.dialogueId)),
      m_args(note.args),
      m_callback(note.callback),
      m_ctaToken(note.ctaToken)
{
}

}  // namespace Vrn
