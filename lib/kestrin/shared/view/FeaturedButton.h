#pragma once
// A HUD button whose look, visibility, texts and actions come from one configuration entry: a
// layout view ("jsonFile", a child of the button) or a plain image ("image"), a script filter
// that decides whether it shows and whether a tap performs its script actions, an optional
// animation run on its view, and note types that refresh it. Slotted buttons ("slotPriority")
// are placed by their owner, the others by alignment on the safe area.

#include <map>
#include <string>
#include <utility>
#include <vector>

#include "common/scene_ptr.h"
#include "view/Button.h"

class JSONNode;

namespace sg {
class Action;
}

namespace Vrn {

class View;

class FeaturedButton : public Button {
public:
    using Scripts = std::map<std::string, std::vector<std::string>>;

    explicit FeaturedButton(const JSONNode& entry);
    ~FeaturedButton() override;

    // The tap handler: the actions while the filter holds, else the "Expired" modal.
    void onTapped();
    // Evaluates the filter again and shows or hides the button (the note type is not used).
    void refresh(const std::string& noteType);
    // The layout view's ready callback.
    void onViewLoaded();
    void buildView(const std::string& fileName);
    void postExpired();

    // Configuration.
    const std::string& getButtonId() const { return m_buttonId; }
    const std::string& getFilter() const { return m_filter; }
    bool hasSlotPriority() const { return m_hasSlotPriority; }
    int getSlotPriority() const { return m_slotPriority; }
    const std::string& getCategory() const { return m_category; }
    View* getView() const { return m_view; }
    const std::map<std::string, std::pair<std::string, std::vector<std::string>>>& getLabelFormatScripts() const
    {
        return m_labelFormatScripts;
    }

    // Installs the featured-button manager's factory.
    static void registerFactory();

private:
    std::string m_buttonId;
    std::string m_filter = "true";
    int m_slotPriority = -1;
    bool m_hasSlotPriority = false;
    std::string m_category;
    scene_ptr<sg::Action> m_animation;
    View* m_view = nullptr;
    std::map<std::string, std::pair<std::string, std::vector<std::string>>> m_labelFormatScripts;
    Scripts m_progressFormatScripts;
    Scripts m_progressClockLabelScripts;
};

// Posted when a tap finds the button's offer gone (valid only during delivery).
struct FeaturedButtonExpired {
    FeaturedButton* button = nullptr;
};

}  // namespace Vrn
