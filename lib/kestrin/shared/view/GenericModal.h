#pragma once
// The engine's stock message box ("generic", layout "ui_modal_GenericModal.json"): a title, a
// text, an OK button, an optional close button and background image. Runs its completion
// callback once each time it leaves the manager's stack. The node pointers point into its own
// main view, which owns them.

#include <functional>
#include <string>

#include "2d/Node.h"
#include "view/ViewController.h"

namespace Vrn {

class Label;
class Sprite;

class GenericModal : public ViewController {
public:
    GenericModal(const std::string& title, const std::string& text, std::function<void()> onClose, bool closeable,
                 const std::string& backgroundImage, bool overlay);
    ~GenericModal() override;

    // Removal hook: "confirmTapped", then the completion callback.
    void viewDidDisappear() override;

    Label* getTitleLabel() const { return m_titleLabel; }
    Label* getTextLabel() const { return m_textLabel; }
    Sprite* getBackground() const { return m_background; }

    // Registers the engine's default generic modal with the engine services.
    static void registerAsDefault();

private:
    Label* m_titleLabel = nullptr;
    Label* m_textLabel = nullptr;
    Sprite* m_background = nullptr;
    std::function<void()> m_onClose;
};

}  // namespace Vrn
