#pragma once
// The in-place hint bubble on a view the owner built (the HUD's "tvk_hud_dialog.json"): shows a
// HUD dialogue request and hides it again. Holds a reference on its view.

#include <string>

#include "HintContextInterface.h"
#include "common/scene_ptr.h"

namespace Vrn {

class View;

class HintContextModal {
public:
    explicit HintContextModal(View* view);
    ~HintContextModal();

    // Showing and hiding the bubble.
    void showHintContext(const HintContextRequest& request);
    void hide();
    bool isShown() const { return m_shown; }
    const std::string& dialogueId() const { return m_dialogueId; }
    View* view() const { return m_view.get(); }

private:
    scene_ptr<View> m_view;
    std::string m_dialogueId;
    bool m_shown = false;
};

}  // namespace Vrn
