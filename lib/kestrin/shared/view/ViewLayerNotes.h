#pragma once
// Notes of the screen layer: views that moved, text fields that refused input, slide shows,
// the screens opened and closed on the manager's stack, and table content that scrolled.

#include <memory>
#include <string>

namespace Vrn {

class View;
class TextField;
class SlideViewController;
class TableViewContentLayer;

// A view was positioned while it had a parent (valid only during delivery).
struct ViewPositionChangedNote {
    View* m_view = nullptr;
};

// A text field refused an insertion past its maximum length (valid only during delivery).
struct MaxInputNote {
    TextField* m_textField = nullptr;
};

// The slide screen now shown; null when the show ended.
struct SlideChangedNote {
    std::shared_ptr<SlideViewController> m_controller;
};

// A screen's view joined the root layer.
struct ViewOpenedNote {
    std::string m_name;
};

// A screen left the stack.
struct ViewClosedNote {
    std::string m_name;
};

// The stack's contents or order changed.
struct ViewChangedNote {};

// A table's content layer is about to move.
struct TableViewContentLayerPositionChangedNote {
    TableViewContentLayer* m_layer = nullptr;
};

}  // namespace Vrn
