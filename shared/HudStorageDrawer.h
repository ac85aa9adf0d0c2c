#pragma once
// The storage drawer node the HUD keeps on its main view; its contents come with the storage
// screens. It slides open when something goes into storage.

#include "view/View.h"

namespace Vrn {

class HudStorageDrawer : public View {
public:
    // An autoreleased drawer.
    static HudStorageDrawer* create();

    // Opening: asked when an item flies into storage. Until the drawer has contents to show, it
    // only keeps that it is open.
    void slideOpen() { m_open = true; }
    bool isOpen() const { return m_open; }

private:
    bool m_open = false;
};

}  // namespace Vrn
