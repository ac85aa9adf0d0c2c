#pragma once
// The engine's yes/no question ("confirmModal", default layout "ui_modal_yesNoModal.json"):
// a title, a question, a yes and a no button with their own callbacks and an optional close
// button. Each answer runs its callback, then removes the screen; only a closeable screen can
// be dismissed otherwise.

#include <functional>
#include <string>

#include "2d/Node.h"
#include "view/ViewController.h"

namespace Vrn {

class GenericConfirmViewController : public ViewController {
public:
    GenericConfirmViewController(const std::string& title, const std::string& text, std::function<void()> onYes,
                                 std::function<void()> onNo, const std::string& layoutName, bool closeable);
    ~GenericConfirmViewController() override;

    // The answers.
    void onYes();
    void onNo();

    // Removal with "modalDisappear", only when closeable.
    void dismissWithEvent() override;

    // Registers the back key's exit prompt with the view-controller manager.
    static void registerExitPrompt();

private:
    std::function<void()> m_onYes;
    std::function<void()> m_onNo;
};

}  // namespace Vrn
