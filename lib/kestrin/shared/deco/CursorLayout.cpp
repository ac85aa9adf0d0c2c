#include "deco/CursorLayout.h"

#include <utility>

#include "view/View.h"

namespace Vrn::CursorLayout {

View* load(View* parent, const std::string& fileName, std::weak_ptr<Lifetime::tag> owner,
           std::function<void(View*)> wire)
{
    View* view = View::create();
    parent->attachChild(view);
    view->setVisible(false);
    view->loadJsonFile(fileName, nullptr, [view, owner = std::move(owner), wire = std::move(wire)] {
        if (owner.lock()) wire(view);
    });
    return view;
}

}  // namespace Vrn::CursorLayout
