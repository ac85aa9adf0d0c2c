#pragma once
// The tap sound shared by game screens and table cells: a wired button first sends the event
// "ButtonTapped" with the view's name and its own, then runs the caller's callback. Also the
// button search the wiring uses. Holds no data.

#include <functional>
#include <string>
#include <string_view>

namespace sg {
class Node;
}

namespace Vrn {

class Button;

// The first button of that name below the node (the node itself is not tested), depth first in
// pre-order; null when there is none.
Button* findButtonNamed(sg::Node* node, std::string_view name);

class ViewSoundInterface {
public:
    using TapCallback = std::function<void()>;

    // "ButtonTapped" with the id view + ":" + button and the view's name as extra id.
    static void playButtonSound(const std::string& viewName, const std::string& buttonName);
    // The tap sound, then the callback when it is set.
    static void playButtonSoundThen(const std::string& viewName, const std::string& buttonName, const TapCallback& callback);

protected:
    ViewSoundInterface() = default;
    ~ViewSoundInterface() = default;

    // Replaces the button's tap action by the tap sound followed by the callback; the view's
    // and button's names are taken now (the action keeps nothing of the screen). False for no
    // button.
    static bool wireButton(Button* button, const std::string& viewName, TapCallback callback);
};

}  // namespace Vrn
