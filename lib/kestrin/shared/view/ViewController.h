#pragma once
// The controller of one screen, always owned through shared pointers. Owns one reference on its
// main view (built from a layout file after the files the screen needs were fetched), a dim
// layer inside it, an optional overlay node and the target of its navigation back button. The
// view-controller manager shows, stacks and removes it and calls its lifecycle hooks; subclasses
// override them.

#include <functional>
#include <memory>
#include <set>
#include <string>
#include <string_view>

#include "common/Lifetime.h"
#include "common/Notif/NCTraits.h"
#include "common/scene_ptr.h"
#include "core/IShareable.h"
#include "math/Rect.h"
#include "math/Vec2.h"

namespace sg {
class LayerColor;
class Node;
}  // namespace sg

namespace Vrn {

template <class Ret>
class ActionWithReturnInterface;
class View;
class Sprite;
class TextField;
class Button;
namespace Download {
struct Result;
}

// Sound effects of the screen layer, posted as PlayEffect notes.
extern const std::string kSoundCancelTapped;
extern const std::string kSoundBackTapped;
extern const std::string kSoundGenericTapped;
extern const std::string kSoundConfirmTapped;
extern const std::string kSoundModalDisappear;
extern const std::string kSoundModalAppear;

class ViewController : public IShareable {
public:
    // One load of the main view: the layout file and the files to fetch first.
    class VCLoadParams {
    public:
        enum PreloadResult { Succeeded = 0, FailedOptional = 1, FailedRequired = 2 };

        explicit VCLoadParams(const std::string& mainJson);
        VCLoadParams(const std::string& mainJson, const std::set<std::string>& skipChildNames);
        VCLoadParams(const std::string& mainJson, const std::set<std::string>& preloadFiles, bool requireAllFiles);
        VCLoadParams(const std::string& mainJson, const std::set<std::string>& skipChildNames,
                     const std::set<std::string>& preloadFiles, bool requireAllFiles);
        VCLoadParams() = default;
        VCLoadParams(VCLoadParams&&) = default;
        VCLoadParams& operator=(VCLoadParams&&) = default;

        void preload(SafeCallback<void(PreloadResult)> completion);
        void onDownloadComplete(const Download::Result& result);

        const std::string& mainJson() const { return _mainJson; }
        const std::set<std::string>& skipChildNames() const { return _skipChildNames; }
        const std::set<std::string>& pendingFiles() const { return _pendingFiles; }
        const std::shared_ptr<Lifetime::tag>& lifetime() const { return _lifetime; }

    private:
        std::shared_ptr<Lifetime::tag> _lifetime = std::make_shared<Lifetime::tag>();
        SafeCallback<void(PreloadResult)> _onPreloaded;
        std::string _mainJson;
        std::set<std::string> _skipChildNames;
        std::set<std::string> _pendingFiles;
        bool _requireAllFiles = false;
        bool _allSucceeded = true;
    };
    using PreloadResult = VCLoadParams::PreloadResult;

    ViewController();
    ~ViewController() override;
    ViewController(const ViewController&) = delete;
    ViewController& operator=(const ViewController&) = delete;

    // Identity and kind.
    virtual std::string getName() const { return _name; }
    virtual bool isPopup() const { return _isPopup; }
    virtual sg::Rect clipAvailableRect(const sg::Rect& freeRect) const;
    virtual bool isFullScreen() const { return false; }
    // The controller is the top of the manager's stack.
    bool isOnTop() const;
    virtual bool hidesHud() const { return false; }
    void setName(const std::string& name) { _name = name; }

    // Loading the main view.
    virtual void loadView(const std::string& json, bool dim = false, float dimOpacity = 0.0f);
    virtual void loadViewExcluding(const std::string& json, const std::set<std::string>& skip, bool dim = false,
                                   float dimOpacity = 0.0f);
    virtual void createView(VCLoadParams params, bool dim = false, float dimOpacity = 0.0f);
    virtual void onPreloadComplete(PreloadResult result);
    const VCLoadParams& loadParams() const { return _loadParams; }

    // Lifecycle hooks.
    virtual void onViewReady() {}
    virtual void onViewLoaded() {}
    virtual void viewDidAppear() {}
    virtual void viewDidDisappear() {}

    // Closing and keys.
    virtual void close();
    virtual bool onBackKey();
    virtual bool handlesMenuKey() { return false; }
    virtual bool onMenuKey() { return handlesMenuKey(); }
    virtual void dismiss();
    virtual void dismissWithEvent();
    virtual void closeIfAllowed();
    virtual void onButtonTapped(const std::string&) {}

    // The keyboard: the view moves up out of the active field's way and back.
    virtual void onKeyboardShown(TextField* field);
    virtual void onKeyboardHidden(TextField* field);

    // Navigation.
    virtual void navigateTo(std::shared_ptr<ViewController> next);
    virtual void navigateToWithBackTarget(std::shared_ptr<ViewController> next, std::shared_ptr<ViewController> backTarget);

    // Dimming and overlay.
    void addDimLayer(float opacity);
    sg::LayerColor* getDimLayer() const { return _dimLayer; }
    void setOverlay(sg::Node* overlay) { _overlay = overlay; }
    void removeOverlay();

    // Touch flags read by the manager's routing.
    void setBlocksTouches(bool blocks) { _blocksTouches = blocks; }
    bool blocksTouches() const { return _blocksTouches; }
    void setIgnoresTouches(bool ignores) { _ignoresTouches = ignores; }
    bool ignoresTouches() const { return _ignoresTouches; }
    void setClosesOnOutsideTap(bool closes) { _closesOnOutsideTap = closes; }
    void setDismissRemoves(bool removes) { _dismissRemoves = removes; }
    void setTornDown(bool tornDown) { _tornDown = tornDown; }
    bool isTornDown() const { return _tornDown; }

    // Named children of the main view (or of a given view); false when no such child exists.
    static bool setChildVisible(View* view, std::string_view name, bool visible);
    bool setChildVisible(std::string_view name, bool visible);
    static bool setChildEnabled(View* view, std::string_view name, bool enabled);
    bool setChildEnabled(std::string_view name, bool enabled);
    static bool setChildText(View* view, std::string_view name, const std::string& text);
    bool setChildText(std::string_view name, const std::string& text);
    static bool setChildButtonAction(View* view, std::string_view name, std::function<void()> action);
    bool setChildButtonAction(std::string_view name, std::function<void()> action);

    // The close and back buttons of the layout, and the navigation back button.
    virtual bool setCloseButton(std::string_view name, bool required = false);
    virtual bool setCloseButtonIn(View* view, std::string_view name, bool required = false);
    virtual bool setBackButton(std::string_view name, bool required = false);
    virtual bool setDefaultNavigationBackButton();
    virtual bool setNavigationBackButton(std::string_view name);

    static bool configureChildButton(View* view, std::string_view name, const ActionWithReturnInterface<void>& action);
    bool configureChildButton(std::string_view name, const ActionWithReturnInterface<void>& action);
    static bool loadChildImage(View* view, std::string_view name, const std::string& image, int sizing);
    bool loadChildImage(std::string_view name, const std::string& image, int sizing);
    static bool setChildImage(View* view, std::string_view name, const std::string& placeholder,
                              const std::string& image, int sizing);
    bool setChildImage(std::string_view name, const std::string& placeholder, const std::string& image, int sizing);
    static bool setChildProgress(View* view, std::string_view name, float percent, bool animate = false);
    bool setChildProgress(std::string_view name, float percent, bool animate = false);

    static bool setChildImageWithStyle(View* view, std::string_view name, const std::string& image, int sizing);
    bool setChildImageWithStyle(std::string_view name, const std::string& image, int sizing);

    View* getView() const { return _view; }
    const Lifetime& lifetime() const { return _lifetime; }
    std::shared_ptr<ViewController> getBackTarget() const { return _backTarget; }
    void setBackTarget(std::shared_ptr<ViewController> target) { _backTarget = std::move(target); }

protected:
    Lifetime _lifetime;
    std::shared_ptr<ViewController> _backTarget;
    sg::LayerColor* _dimLayer = nullptr;
    Button* _closeButton = nullptr;
    Button* _backButton = nullptr;
    sg::Vec2 _restPosition;
    View* _view = nullptr;
    std::string _name = "default";
    scene_ptr<sg::Node> _overlay;
    bool _recordRestPosition = true;
    bool _closesOnOutsideTap = true;
    bool _dismissRemoves = true;
    bool _ignoresTouches = false;
    bool _isPopup = false;
    bool _hasDimLayer = false;
    bool _blocksTouches = true;
    VCLoadParams _loadParams;
    bool _tornDown = false;
};

}  // namespace Vrn
