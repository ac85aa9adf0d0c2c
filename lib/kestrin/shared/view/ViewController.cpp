#include "view/ViewController.h"

#include <cmath>

#include "2d/Layer.h"
#include "common/CLog.h"
#include "common/DLog.h"
#include "common/Notif/NC.h"
#include "common/PlayEffect.h"
#include "core/Asset/AssetDescriptor.h"
#include "core/Download/Download.h"
#include "core/FileCacheManager.h"
#include "2d/ActionTransform.h"
#include "common/Action.h"
#include "view/Button.h"
#include "view/Label.h"
#include "view/ProgressLinear.h"
#include "view/TextField.h"
#include "view/ScreenScale.h"
#include "view/Sprite.h"
#include "view/View.h"
#include "view/ViewControllerManager.h"

namespace Vrn {

const std::string kSoundCancelTapped = "cancelTapped";
const std::string kSoundBackTapped = "backTapped";
const std::string kSoundGenericTapped = "genericTapped";
const std::string kSoundConfirmTapped = "confirmTapped";
const std::string kSoundModalDisappear = "modalDisappear";
const std::string kSoundModalAppear = "modalAppear";

namespace {

constexpr int kPreloadPriority = 6;
constexpr int kDimLayerTag = 9999;

void playEffect(const std::string& name)
{
    Notif::NC<Notif::Generic>::instance().post(PlayEffect{name});
}

bool overlaps(const sg::Rect& a, const sg::Rect& b)
{
    return a.origin.x <= b.origin.x + b.size.width && b.origin.x <= a.origin.x + a.size.width &&
           a.origin.y <= b.origin.y + b.size.height && b.origin.y <= a.origin.y + a.size.height;
}

// The part of the free rectangle left, right, below or above the occupied one that removes the
// least area (the earlier one on a tie); the free rectangle itself when they do not overlap.
sg::Rect rectangleRemainder(const sg::Rect& f, const sg::Rect& o)
{
    if (!overlaps(f, o)) return f;
    const float fRight = f.origin.x + f.size.width, fTop = f.origin.y + f.size.height;
    const float oRight = o.origin.x + o.size.width, oTop = o.origin.y + o.size.height;
    const sg::Rect candidates[4] = {
        sg::Rect(f.origin.x, f.origin.y, std::max(0.0f, o.origin.x - f.origin.x), f.size.height),
        sg::Rect(std::min(fRight, oRight), f.origin.y, std::max(0.0f, fRight - oRight), f.size.height),
        sg::Rect(f.origin.x, f.origin.y, f.size.width, std::max(0.0f, o.origin.y - f.origin.y)),
        sg::Rect(f.origin.x, std::min(fTop, oTop), f.size.width, std::max(0.0f, fTop - oTop)),
    };
    const double removed[4] = {
        std::trunc(f.size.width - candidates[0].size.width) * double(f.size.height),
        std::trunc(f.size.width - candidates[1].size.width) * double(f.size.height),
        std::trunc(f.size.height - candidates[2].size.height) * double(f.size.width),
        std::trunc(f.size.height - candidates[3].size.height) * double(f.size.width),
    };
    int best = 0;
    for (int i = 1; i < 4; ++i)
        if (removed[i] < removed[best]) best = i;
    return candidates[best];
}

ViewControllerManager& manager()
{
    return ViewControllerManager::getInstance();
}

}  // namespace

// --- load parameters ---

ViewController::VCLoadParams::VCLoadParams(const std::string& mainJson) : VCLoadParams(mainJson, {}, {}, false) {}

ViewController::VCLoadParams::VCLoadParams(const std::string& mainJson, const std::set<std::string>& skipChildNames)
    : VCLoadParams(mainJson, skipChildNames, {}, false)
{
}

ViewController::VCLoadParams::VCLoadParams(const std::string& mainJson, const std::set<std::string>& preloadFiles,
                                           bool requireAllFiles)
    : VCLoadParams(mainJson, {}, preloadFiles, requireAllFiles)
{
}

ViewController::VCLoadParams::VCLoadParams(const std::string& mainJson, const std::set<std::string>& skipChildNames,
                                           const std::set<std::string>& preloadFiles, bool requireAllFiles)
    : _mainJson(mainJson), _skipChildNames(skipChildNames), _requireAllFiles(requireAllFiles)
{
    FileCacheManager& cache = FileCacheManager::getInstance();
    for (const std::string& file : preloadFiles)
        if (file != _mainJson && cache.getFullPath(file).empty()) _pendingFiles.insert(file);
    VRN_ASSERT(!_mainJson.empty(), "Main json cannot be empty.");
}

void ViewController::VCLoadParams::preload(SafeCallback<void(PreloadResult)> completion)
{
    _onPreloaded = std::move(completion);
    if (_pendingFiles.empty()) {
        if (_onPreloaded.isAlive()) _onPreloaded(Succeeded);
        return;
    }
    // Copied: a completion that arrives at once may change the set.
    const std::set<std::string> files = _pendingFiles;
    for (const std::string& file : files)
        Download::enqueue(AssetDescriptor(file, 0, 0),
                          Download::Callback([](VCLoadParams& self, const Download::Result& r) { self.onDownloadComplete(r); },
                                             *this),
                          kPreloadPriority);
}

void ViewController::VCLoadParams::onDownloadComplete(const Download::Result& result)
{
    if (result.error != Download::kNoError) _allSucceeded = false;
    const std::string name = result.fileName ? *result.fileName : std::string();
    if (_pendingFiles.erase(name) == 0) {
        VRN_CLOG("Downloaded untracked file = '%s'", name.c_str());
        return;
    }
    if (!_pendingFiles.empty()) return;
    if (!_onPreloaded.isAlive()) return;
    _onPreloaded(_allSucceeded ? Succeeded : (_requireAllFiles ? FailedRequired : FailedOptional));
}

// --- the controller ---

ViewController::ViewController()
{
    _view = View::create();
    _view->retain();
    if (sg::Node* root = manager().getRootLayer()) _view->setContentSize(root->getContentSize());
}

ViewController::~ViewController()
{
    _lifetime.release();
    removeOverlay();
    if (_view) {
        _view->setViewController(nullptr);
        _view->release();
    }
}

sg::Rect ViewController::clipAvailableRect(const sg::Rect& freeRect) const
{
    if (!_view) return freeRect;
    return rectangleRemainder(freeRect, _view->getViewRect(false));
}

void ViewController::loadView(const std::string& json, bool dim, float dimOpacity)
{
    createView(VCLoadParams(json), dim, dimOpacity);
}

void ViewController::loadViewExcluding(const std::string& json, const std::set<std::string>& skip, bool dim,
                                       float dimOpacity)
{
    createView(VCLoadParams(json, skip), dim, dimOpacity);
}

void ViewController::createView(VCLoadParams params, bool dim, float dimOpacity)
{
    if (_view) {
        _view->removeAllChildNodesWithCleanup(true);
        _dimLayer = nullptr;
        if (sg::Node* root = manager().getRootLayer()) _view->setContentSize(root->getContentSize());
    }
    if (dim) addDimLayer(dimOpacity);
    _loadParams = std::move(params);
    _loadParams.preload(SafeCallback<void(PreloadResult)>(
        [](ViewController& self, PreloadResult result) { self.onPreloadComplete(result); }, *this));
}

void ViewController::onPreloadComplete(PreloadResult result)
{
    if (result == VCLoadParams::FailedRequired) {
        close();
        return;
    }
    if (!_view) return;
    _view->setViewController(this);
    _view->loadJsonFileExcluding(_loadParams.mainJson(), _loadParams.skipChildNames(), nullptr);
}

void ViewController::addDimLayer(float opacity)
{
    if (!_view) return;
    const auto alpha = static_cast<uint8_t>(static_cast<int>(opacity * 255.0f));
    if (_dimLayer) _dimLayer->detachFromParentWithCleanup(true);
    const sg::Size size = ScreenScale::getVirtualSize();
    _dimLayer = sg::LayerColor::make(sg::Color4B(0, 0, 0, alpha), size.width, size.height);
    _dimLayer->setTag(kDimLayerTag);
    if (alpha != 0) _view->attachChildWithOrder(_dimLayer, -1);
    else _view->attachChild(_dimLayer);
    _dimLayer->setPositionFromVec2(sg::Vec2(0.0f, 0.0f) - ScreenScale::getSafeAreaRect().origin);
    _dimLayer->setContentSize(size);
    _hasDimLayer = true;
}

void ViewController::removeOverlay()
{
    if (!_overlay) return;
    _overlay->detachFromParentWithCleanup(true);
    _overlay = nullptr;
}

// --- closing ---

void ViewController::close()
{
    manager().removeViewController(this);
}

bool ViewController::onBackKey()
{
    dismiss();
    return true;
}

void ViewController::dismiss()
{
    // The removal may drop the last reference held elsewhere.
    const auto keep = weak_from_this().lock();
    if (_dismissRemoves) manager().removeViewController(this);
    playEffect(kSoundBackTapped);
}

void ViewController::dismissWithEvent()
{
    const auto keep = weak_from_this().lock();
    manager().removeViewController(this);
    playEffect(kSoundModalDisappear);
}

void ViewController::closeIfAllowed()
{
    if (_closesOnOutsideTap) manager().removeViewController(this);
}

void ViewController::navigateTo(std::shared_ptr<ViewController> next)
{
    navigateToWithBackTarget(std::move(next), manager().findViewController(this));
}

void ViewController::navigateToWithBackTarget(std::shared_ptr<ViewController> next,
                                              std::shared_ptr<ViewController> backTarget)
{
    const auto keep = weak_from_this().lock();
    next->_backTarget = std::move(backTarget);
    manager().pushViewController(next, false);
    manager().removeViewController(this);
}

// --- close and back buttons ---

bool ViewController::setCloseButton(std::string_view name, bool required)
{
    return setCloseButtonIn(_view, name, required);
}

bool ViewController::setCloseButtonIn(View* view, std::string_view name, bool required)
{
    _closeButton = view ? AugmentedNode::findChild<Button>(view, name) : nullptr;
    if (!_closeButton) {
        const std::string text(name);
        VRN_ASSERT(!required, "Could not find close button '%s'", text.c_str());
        return false;
    }
    _closeButton->setAction(Action<ViewController>(this, &ViewController::dismissWithEvent));
    return true;
}

bool ViewController::setBackButton(std::string_view name, bool required)
{
    _backButton = _view ? AugmentedNode::findChild<Button>(_view, name) : nullptr;
    if (!_backButton) {
        const std::string text(name);
        VRN_ASSERT(!required, "Could not find back button '%s'", text.c_str());
        return false;
    }
    // This platform has no hardware back key: the button stays.
    _backButton->setAction(Action<ViewController>(this, &ViewController::dismiss));
    return true;
}

bool ViewController::setDefaultNavigationBackButton()
{
    return setNavigationBackButton("back_btn");
}

bool ViewController::setNavigationBackButton(std::string_view name)
{
    Button* button = _view ? AugmentedNode::findChild<Button>(_view, name) : nullptr;
    if (!button) return false;
    button->setVisible(_backTarget != nullptr);
    button->setTapAction(SafeCallback<void()>(
        [](ViewController& self) {
            const auto keep = self.weak_from_this().lock();
            if (self._backTarget) manager().pushViewController(self._backTarget, false);
            manager().removeViewController(&self);
        },
        *this));
    return true;
}

// --- the keyboard ---

void ViewController::onKeyboardShown(TextField* field)
{
    if (!_view || !field || manager().getActiveTextField() != field) return;
    if (_recordRestPosition) {
        _restPosition = _view->getPositionRef();
        _recordRestPosition = false;
    }
    const sg::Rect bounds = field->getBoundsInParent();
    sg::Node* parent = field->getParentNode();
    const sg::Vec2 world = parent ? parent->nodePointToWorldSpace(bounds.origin) : bounds.origin;
    const int fieldY = int(world.y);
    const float height = ScreenScale::getSafeAreaRect().size.height;
    const float target = float(int(height * 0.75f) - fieldY);
    if (target < _restPosition.y) return;
    auto* move = sg::MoveTo::make(0.1f, sg::Vec2(_restPosition.x, target));
    move->setTag(100);
    _view->stopAllNodeActions();
    _view->runNodeAction(move);
}

void ViewController::onKeyboardHidden(TextField*)
{
    if (!_view) return;
    if (_tornDown) {
        _view->stopAllNodeActions();
        return;
    }
    auto* move = sg::MoveTo::make(0.1f, _restPosition);
    move->setTag(101);
    _view->stopAllNodeActions();
    _view->runNodeAction(move);
}

// --- named children ---

bool ViewController::setChildEnabled(View* view, std::string_view name, bool enabled)
{
    if (!view) return false;
    if (Button* button = AugmentedNode::findChild<Button>(view, name)) {
        button->setEnabled(enabled);
        return true;
    }
    if (TextField* field = AugmentedNode::findChild<TextField>(view, name)) {
        field->setEnabled(enabled);
        return true;
    }
    return false;
}

bool ViewController::setChildEnabled(std::string_view name, bool enabled)
{
    return setChildEnabled(_view, name, enabled);
}

bool ViewController::setChildText(View* view, std::string_view name, const std::string& text)
{
    if (!view) return false;
    Label* label = AugmentedNode::findChild<Label>(view, name);
    if (!label) return false;
    label->setText(text);
    return true;
}

bool ViewController::setChildText(std::string_view name, const std::string& text)
{
    return setChildText(_view, name, text);
}

bool ViewController::setChildButtonAction(View* view, std::string_view name, std::function<void()> action)
{
    if (!view) return false;
    Button* button = AugmentedNode::findChild<Button>(view, name);
    if (!button) return false;
    button->setTapAction(std::move(action));
    return true;
}

bool ViewController::setChildButtonAction(std::string_view name, std::function<void()> action)
{
    return setChildButtonAction(_view, name, std::move(action));
}

// --- named children ---

bool ViewController::setChildVisible(View* view, std::string_view name, bool visible)
{
    if (!view) return false;
    AugmentedNode* node = AugmentedNode::findChild<AugmentedNode>(view, name);
    if (!node) return false;
    node->asNode()->setVisible(visible);
    return true;
}

bool ViewController::setChildVisible(std::string_view name, bool visible)
{
    return setChildVisible(_view, name, visible);
}

bool ViewController::configureChildButton(View* view, std::string_view name,
                                          const ActionWithReturnInterface<void>& action)
{
    Button* button = view ? AugmentedNode::findChild<Button>(view, name) : nullptr;
    if (!button) return false;
    button->setAction(action);
    return true;
}

bool ViewController::configureChildButton(std::string_view name, const ActionWithReturnInterface<void>& action)
{
    return configureChildButton(_view, name, action);
}

bool ViewController::loadChildImage(View* view, std::string_view name, const std::string& image, int sizing)
{
    Sprite* sprite = view ? AugmentedNode::findChild<Sprite>(view, name) : nullptr;
    if (!sprite) return false;
    sprite->setSizingStyle(SpriteSizing(sizing));
    sprite->loadImage(image, {}, 5, 0);
    return true;
}

bool ViewController::loadChildImage(std::string_view name, const std::string& image, int sizing)
{
    return loadChildImage(_view, name, image, sizing);
}

bool ViewController::setChildImage(View* view, std::string_view name, const std::string& placeholder,
                                   const std::string& image, int sizing)
{
    Sprite* sprite = view ? AugmentedNode::findChild<Sprite>(view, name) : nullptr;
    if (!sprite) return false;
    sprite->setImageWithStyle(placeholder, SpriteSizing(sizing));
    sprite->loadImage(image, {}, 5, 0);
    return true;
}

bool ViewController::setChildImage(std::string_view name, const std::string& placeholder, const std::string& image,
                                   int sizing)
{
    return setChildImage(_view, name, placeholder, image, sizing);
}

bool ViewController::isOnTop() const
{
    const auto top = manager().getTopViewController();
    return top.get() == this;
}

bool ViewController::setChildProgress(View* view, std::string_view name, float percent, bool animate)
{
    if (!view) return false;
    ProgressLinear* bar = AugmentedNode::findChild<ProgressLinear>(view, name);
    if (!bar) return false;
    bar->setPercentage(percent, animate);
    return true;
}

bool ViewController::setChildProgress(std::string_view name, float percent, bool animate)
{
    return setChildProgress(_view, name, percent, animate);
}

bool ViewController::setChildImageWithStyle(View* view, std::string_view name, const std::string& image, int sizing)
{
    if (!view) return false;
    Sprite* sprite = AugmentedNode::findChild<Sprite>(view, name);
    if (!sprite) return false;
    sprite->setImageWithStyle(image, SpriteSizing(sizing));
    return true;
}

bool ViewController::setChildImageWithStyle(std::string_view name, const std::string& image, int sizing)
{
    return setChildImageWithStyle(_view, name, image, sizing);
}

}  // namespace Vrn
