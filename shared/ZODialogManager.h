#pragma once
// The game's dialog manager: one handler per dialog note, subscribed on every reset.

#include "DialogNotes.h"
#include "view/DialogManager.h"

namespace Vrn {

class ZODialogManager : public DialogManager {
public:
    ZODialogManager();
    ~ZODialogManager() override;

    // The engine manager's reset (which ends every earlier subscription), then one
    // subscription per dialog note, in the fixed order of VRN_ZO_DIALOG_NOTES.
    void reset() override;

protected:
    // One handler per note type; each builds and shows its view.
#define VRN_DECLARE_DIALOG_HANDLER(Note) virtual void onNote(const Note& note);
    VRN_ZO_DIALOG_NOTES(VRN_DECLARE_DIALOG_HANDLER)
#undef VRN_DECLARE_DIALOG_HANDLER

private:
    template <class Note>
    void subscribeNote();
};

}  // namespace Vrn
