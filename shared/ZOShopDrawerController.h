#pragma once
// The shop drawer over the campus: a view the HUD's layout holds, pulled open by its tab. Holds
// a reference on its view and its tab. The shop's offers and their categories come with the
// shop screens; until then the drawer opens and closes, shows or hides its tab, finds no offer,
// and rebuilds its (empty) categories when an event ends or a goal is acknowledged.

#include <string>

#include "common/Lifetime.h"
#include "common/scene_ptr.h"

namespace Vrn {

class View;
class ZOPlayArea;

class ZOShopDrawerController {
public:
    ZOShopDrawerController(View* view, View* tab, ZOPlayArea* playArea);
    virtual ~ZOShopDrawerController();

    View* getView() const { return m_view.get(); }
    View* getTab() const { return m_tab.get(); }

    // Opening and closing; hide takes the tab away, showTab brings it back.
    virtual void open();
    virtual void close();
    bool isOpen() const { return m_open; }
    virtual void hide();
    virtual void showTab();

    // Enabling the open and close buttons, and the drawer's own enabled flag.
    virtual void enable();
    virtual void disable();
    bool isEnabled() const { return m_enabled; }
    void setDrawerEnabled(bool enabled) { m_drawerEnabled = enabled; }
    bool isDrawerEnabled() const { return m_drawerEnabled; }

    // The display mode (0 normal play).
    void setDisplayMode(int mode) { m_displayMode = mode; }
    int displayMode() const { return m_displayMode; }

    // Categories and offers: an empty category selects the default one.
    void selectCategory(const std::string& categoryId);
    const std::string& selectedCategory() const { return m_category; }
    bool hasOffer(const std::string& offerId) const;
    void scrollToOffer(const std::string& offerId);
    void showEntry(const std::string& id);
    // Closes the info screen the drawer opened, when it still exists.
    void closeInfoScreen();

    // Set-up once its view is loaded: from then on an ended event and an acknowledged goal
    // rebuild the per-category offer lists and the category tabs.
    void onViewLoaded();
    void rebuildCategories();
    // Rebuilds made so far.
    int categoryRebuilds() const { return m_categoryRebuilds; }

    const Lifetime& lifetime() const { return m_lifetime; }

private:
    scene_ptr<View> m_view;
    scene_ptr<View> m_tab;
    ZOPlayArea* m_playArea = nullptr;
    std::string m_category;
    int m_displayMode = 0;
    bool m_open = false;
    bool m_enabled = true;
    bool m_drawerEnabled = true;
    int m_categoryRebuilds = 0;
    Lifetime m_lifetime;
};

}  // namespace Vrn
