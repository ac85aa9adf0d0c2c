#pragma once
// The base of the game's screens: sends "ModalOpened" with the screen's name when it is shown
// and "ModalClosed" when it is removed, wires buttons so that a tap first sends "ButtonTapped",
// gives the close button its tap sound and shows the screen's loading spinner (its overlay).

#include <string>
#include <string_view>

#include "ViewSoundInterface.h"
#include "view/ViewController.h"

namespace sg {
class Node;
}

namespace Vrn {

class ZOSpinnerView;

class ZOSoundVC : public ViewController, public ViewSoundInterface {
public:
    ZOSoundVC() = default;
    explicit ZOSoundVC(const std::string& name);
    ~ZOSoundVC() override;

    // Screen sounds: a screen without a name of its own must not be shown.
    void viewDidAppear() override;
    void viewDidDisappear() override;

    // Buttons of the main view (or below a node) that send the tap sound before the callback;
    // false when there is no such button.
    bool setButtonCallback(std::string_view buttonName, TapCallback callback);
    bool setButtonCallbackIn(sg::Node* node, std::string_view buttonName, TapCallback callback);
    bool setButtonCallbackOn(Button* button, TapCallback callback);

    // The close button, with its tap sound, closes the screen; a required one must exist.
    bool setCloseButton(std::string_view name, bool required = false) override;
    bool setCloseButtonIn(View* view, std::string_view name, bool required = false) override;

    // Shows the loading spinner with its scrim over the main view: made once as the overlay,
    // shown again after; removeOverlay ends it.
    void showSpinner();
    ZOSpinnerView* getSpinner() const;

private:
    TapCallback closeAction();
};

}  // namespace Vrn
