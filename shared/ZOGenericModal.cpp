#include "ZOGenericModal.h"

#include "ZOSoundManager.h"
#include "common/Lifetime.h"
#include "common/Localization/LocalDataManager.h"
#include "view/AugmentedNode.h"
#include "view/Button.h"
#include "view/Label.h"
#include "view/View.h"
#include "view/ViewControllerManager.h"

namespace Vrn {

namespace {

// The text of a label inside a required button of the layout.
void setButtonLabel(View* view, const char* button, const char* label, const std::string& text)
{
    if (auto* found = AugmentedNode::findChild<Label>(AugmentedNode::getChild<Button>(view, button), label))
        found->setText(text);
}

}  // namespace

ZOGenericModal::ZOGenericModal(const std::string& title, const std::string& message, int32_t buttonStyle,
                               const std::string& name)
    : m_title(title), m_message(message), m_modalName(name), m_buttonStyle(buttonStyle)
{
    setName("GenericModal");
}

ZOGenericModal::~ZOGenericModal()
{
    while (!m_callbacks.empty()) m_callbacks.pop_back();
}

void ZOGenericModal::viewDidAppear()
{
    ZOSoundManager::instance().onEvent("ModalOpened", getName(), "");
    ViewController::viewDidAppear();
    loadView(kLayoutFile, false, 0.0f);
}

void ZOGenericModal::viewDidDisappear()
{
    ZOSoundManager::instance().onEvent("ModalClosed", getName(), "");
    ViewController::viewDidDisappear();
}

void ZOGenericModal::dismiss()
{
    closeIfAllowed();
}

void ZOGenericModal::setClosable(bool closable)
{
    setClosesOnOutsideTap(closable);
    setDismissRemoves(closable);
}

void ZOGenericModal::setButtonCallbacks(ButtonCallback first, ButtonCallback second)
{
    while (!m_callbacks.empty()) m_callbacks.pop_back();
    m_callbacks.push_back(std::move(first));
    m_callbacks.push_back(std::move(second));
}

void ZOGenericModal::setButtonLabels(const std::string& confirm, const std::string& cancel)
{
    m_confirmLabel = confirm;
    m_cancelLabel = cancel;
}

void ZOGenericModal::applyButtonLabels()
{
    View* view = getView();
    LocalDataManager& local = LocalDataManager::getInstance();
    const std::string confirm = m_confirmLabel.empty() ? local.localize("GAME_OK") : m_confirmLabel;
    const std::string cancel = m_cancelLabel.empty() ? local.localize("GAME_NAH") : m_cancelLabel;
    setButtonLabel(view, "ok_left_btn", "label_ok2", confirm);
    setButtonLabel(view, "ok_center_btn", "center_label_ok2", confirm);
    setButtonLabel(view, "cancel_right_button", "label_cancel1", cancel);
}

void ZOGenericModal::onViewLoaded()
{
    ViewController::onViewLoaded();
    applyButtonLabels();
    setChildText("titleLabel", m_title);
    setChildVisible("label_description", false);
    setChildVisible("label_description_long", true);
    setChildText("label_description_long", m_message);
    setChildVisible("center_btn_locked", false);
    setChildVisible("ok_center_btn", m_buttonStyle == kStyleSingle);
    setChildVisible("ok_left_btn", m_buttonStyle == kStyleConfirmCancel);
    setChildVisible("cancel_right_button", m_buttonStyle == kStyleConfirmCancel);
    if (m_buttonStyle == kStyleConfirmCancel) {
        bindButton("ok_left_btn", 0);
        bindButton("cancel_right_button", 1);
    } else if (m_buttonStyle == kStyleSingle) {
        bindButton("ok_center_btn", 0);
    }
}

void ZOGenericModal::bindButton(const char* name, int index)
{
    if (std::size_t(index) < m_callbacks.size()) {
        setChildButtonAction(name, SafeCallback<void()>([index](ZOGenericModal& self) { self.onButton(index); }, *this));
    } else {
        setChildButtonAction(name, SafeCallback<void()>([](ZOGenericModal& self) { self.dismissWithEvent(); }, *this));
    }
}

void ZOGenericModal::onButton(int index)
{
    // The callback may drop the last reference to the modal elsewhere.
    const auto keep = weak_from_this().lock();
    const ButtonCallback callback = m_callbacks.at(std::size_t(index));
    if (callback) callback();
    ViewControllerManager::getInstance().removeViewController(this);
}

}  // namespace Vrn
