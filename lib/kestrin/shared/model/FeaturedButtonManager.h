#pragma once
// The HUD's featured buttons: one button per configured entry of "FeaturedButton" whose script
// filter holds. The list is built on demand, kept, and updated entry by entry when a note the
// entries name is posted; every such change is announced with FeaturedButtonsUpdatedNote.

#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "common/JsonMap.h"
#include "common/Lifetime.h"
#include "common/NeededWantedInterface.h"
#include "common/scene_ptr.h"

namespace sg {
class Node;
}

namespace Vrn {

// The list of featured buttons changed through a note.
struct FeaturedButtonsUpdatedNote {};

class FeaturedButtonManager : public NeededWantedInterface {
public:
    using ButtonPtr = scene_ptr<sg::Node>;
    // Builds the button widget of one entry; the new node carries its creator's reference,
    // which passes to the manager. Installed by the widget layer.
    using ButtonFactory = std::function<sg::Node*(const JsonMap& entry)>;

    static FeaturedButtonManager& getInstance();

    void addNeededFiles(std::set<std::string>& needed) override;
    void addWantedFiles(std::set<std::string>& wanted) override;
    void configReady() override;
    ~FeaturedButtonManager() override;

    void setButtonFactory(ButtonFactory factory) { _buttonFactory = std::move(factory); }
    // The buttons in ascending order of their identifiers; an empty list is rebuilt first.
    std::vector<ButtonPtr> getFeaturedButtons();
    void clearFeaturedButtons();

    FeaturedButtonManager();
    FeaturedButtonManager(const FeaturedButtonManager&) = delete;
    FeaturedButtonManager& operator=(const FeaturedButtonManager&) = delete;

    const Lifetime& lifetime() const { return _lifetime; }

private:
    void registerHooks();
    void onNote(const std::string& name);
    ButtonPtr createButton(const JsonMap& entry);

    JsonMap _config;
    std::map<std::string, ButtonPtr> _featuredButtons;
    Lifetime _lifetime;
    ButtonFactory _buttonFactory;
};

}  // namespace Vrn
