#include "ZOSoundVC.h"

#include "ZOSoundManager.h"
#include "ZOSpinnerView.h"
#include "common/DLog.h"
#include "view/Button.h"
#include "view/View.h"

namespace Vrn {

ZOSoundVC::ZOSoundVC(const std::string& name) { setName(name); }

ZOSoundVC::~ZOSoundVC() = default;

void ZOSoundVC::viewDidAppear()
{
    VRN_ASSERT(!_name.empty() && _name != "default", "ZOSoundVC requires _name to be set.");
    ZOSoundManager::instance().onEvent("ModalOpened", _name);
}

void ZOSoundVC::viewDidDisappear() { ZOSoundManager::instance().onEvent("ModalClosed", _name); }

bool ZOSoundVC::setButtonCallback(std::string_view buttonName, TapCallback callback)
{
    return setButtonCallbackIn(_view, buttonName, std::move(callback));
}

bool ZOSoundVC::setButtonCallbackIn(sg::Node* node, std::string_view buttonName, TapCallback callback)
{
    if (!node) return false;
    return setButtonCallbackOn(findButtonNamed(node, buttonName), std::move(callback));
}

bool ZOSoundVC::setButtonCallbackOn(Button* button, TapCallback callback)
{
    return wireButton(button, _name, std::move(callback));
}

ViewSoundInterface::TapCallback ZOSoundVC::closeAction()
{
    return SafeCallback<void()>([](ZOSoundVC& self) { self.dismissWithEvent(); }, *this);
}

bool ZOSoundVC::setCloseButton(std::string_view name, bool required) { return setCloseButtonIn(_view, name, required); }

bool ZOSoundVC::setCloseButtonIn(View* view, std::string_view name, bool required)
{
    _closeButton = view ? findButtonNamed(view, name) : nullptr;
    if (!_closeButton) {
        const std::string text(name);
        VRN_ASSERT(!required, "Could not find close button '%s'", text.c_str());
        return false;
    }
    return setButtonCallbackOn(_closeButton, closeAction());
}

void ZOSoundVC::showSpinner()
{
    if (_overlay) {
        _overlay->setVisible(true);
        return;
    }
    if (_view) setOverlay(ZOSpinnerView::create(_view, true));
}

ZOSpinnerView* ZOSoundVC::getSpinner() const
{
    return dynamic_cast<ZOSpinnerView*>(_overlay.get());
}

}  // namespace Vrn
