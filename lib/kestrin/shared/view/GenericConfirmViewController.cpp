#include "view/GenericConfirmViewController.h"

#include "view/Button.h"
#include "view/Label.h"
#include "view/View.h"
#include "view/ViewControllerManager.h"

namespace Vrn {

GenericConfirmViewController::GenericConfirmViewController(const std::string& title, const std::string& text,
                                                           std::function<void()> onYes, std::function<void()> onNo,
                                                           const std::string& layoutName, bool closeable)
    : m_onYes(std::move(onYes)), m_onNo(std::move(onNo))
{
    loadView(layoutName.empty() ? "ui_modal_yesNoModal.json" : layoutName, true, 0.75f);
    setName("confirmModal");
    if (!title.empty())
        if (Label* label = AugmentedNode::findChild<Label>(_view, "titleLabel")) label->setText(title);
    if (!text.empty())
        if (Label* label = AugmentedNode::findChild<Label>(_view, "textLabel")) label->setText(text);
    setChildButtonAction("yesButton", [this] { this->onYes(); });
    setChildButtonAction("noButton", [this] { this->onNo(); });

    setClosesOnOutsideTap(closeable);
    if (!closeable) return;
    // This platform has no hardware back key to take the close button's place: it stays.
    if (AugmentedNode::findChild<Button>(_view, "closeButton")) setCloseButton("closeButton", true);
}

GenericConfirmViewController::~GenericConfirmViewController() = default;

void GenericConfirmViewController::onYes()
{
    const auto keep = weak_from_this().lock();
    if (m_onYes) m_onYes();
    ViewControllerManager::getInstance().removeViewController(this);
}

void GenericConfirmViewController::onNo()
{
    const auto keep = weak_from_this().lock();
    if (m_onNo) m_onNo();
    ViewControllerManager::getInstance().removeViewController(this);
}

void GenericConfirmViewController::dismissWithEvent()
{
    if (_closesOnOutsideTap) ViewController::dismissWithEvent();
}

void GenericConfirmViewController::registerExitPrompt()
{
    ViewControllerManager::getInstance().setExitPromptMaker(
        [](const std::string& title, const std::string& text, std::function<void()> onConfirm) {
            return std::shared_ptr<ViewController>(std::make_shared<GenericConfirmViewController>(
                title, text, std::move(onConfirm), nullptr, "", true));
        });
}

}  // namespace Vrn
