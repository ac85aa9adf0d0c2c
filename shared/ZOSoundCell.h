#pragma once
// The base of the game's table cells that sound their button taps: a wired button first sends
// "ButtonTapped" with the cell's reuse identifier as view name, then runs the caller's callback.

#include <string>
#include <string_view>

#include "ViewSoundInterface.h"
#include "view/TableViewCell.h"

namespace sg {
class Node;
}

namespace Vrn {

class ZOSoundCell : public TableViewCell, public ViewSoundInterface {
public:
    // Autoreleased cells: empty, or built from a cell layout file.
    static ZOSoundCell* create(const std::string& identifier);
    static ZOSoundCell* createWithFile(const std::string& fileName, const std::string& identifier);

    // Buttons of the cell (or below a node) that send the tap sound before the callback; false
    // when there is no such button.
    bool setButtonCallback(std::string_view buttonName, TapCallback callback);
    bool setButtonCallbackIn(sg::Node* node, std::string_view buttonName, TapCallback callback);
    bool setButtonCallbackOn(Button* button, TapCallback callback);

protected:
    // Derived cells call init() and load their layout after construction.
    explicit ZOSoundCell(std::string identifier) : TableViewCell(std::move(identifier)) {}
};

}  // namespace Vrn
