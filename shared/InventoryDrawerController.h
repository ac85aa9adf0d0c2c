#pragma once
// The inventory drawer over the campus: a view the HUD's layout holds, pulled open by its tab.
// Holds a reference on its view and its tab. The items come with the inventory screens; until
// then the drawer opens, closes and remembers the item it was asked for.

#include <functional>
#include <string>

#include "common/scene_ptr.h"

namespace Vrn {

class View;
class ZOPlayArea;

class InventoryDrawerController {
public:
    InventoryDrawerController(View* view, View* tab, ZOPlayArea* playArea);
    virtual ~InventoryDrawerController();

    View* getView() const { return m_view.get(); }

    // Opening and closing; hide closes.
    virtual void open();
    virtual void close();
    bool isOpen() const { return m_open; }
    virtual void hide();

    // Items: show an entry, select it (opening and scrolling to it) or select it alone.
    void showItem(const std::string& itemId);
    void selectItem(const std::string& itemId);
    void selectEntry(const std::string& itemId);
    const std::string& selectedItem() const { return m_item; }

    // What a tap in the drawer runs.
    void setActionCallback(std::function<void()> callback) { m_action = std::move(callback); }
    virtual void onAction() {}

private:
    scene_ptr<View> m_view;
    scene_ptr<View> m_tab;
    ZOPlayArea* m_playArea = nullptr;
    std::function<void()> m_action;
    std::string m_item;
    bool m_open = false;
};

}  // namespace Vrn
