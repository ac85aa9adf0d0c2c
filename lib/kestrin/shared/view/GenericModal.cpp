#include "view/GenericModal.h"

#include "common/Action.h"
#include "common/DLog.h"
#include "common/Notif/NC.h"
#include "common/PlayEffect.h"
#include "core/EngineServices.h"
#include "view/Button.h"
#include "view/Label.h"
#include "view/Sprite.h"
#include "view/View.h"

namespace Vrn {

GenericModal::GenericModal(const std::string& title, const std::string& text, std::function<void()> onClose,
                           bool closeable, const std::string& backgroundImage, bool overlay)
{
    setName("generic");
    loadView("ui_modal_GenericModal.json", overlay, 0.75f);

    m_background = AugmentedNode::findChild<Sprite>(_view, "defaultBG");
    if (!backgroundImage.empty()) {
        VRN_ASSERT(m_background, "Could not find defaultBG in GenericModal.json");
        m_background->setImageWithStyle(backgroundImage, SpriteFill);
    }
    m_titleLabel = AugmentedNode::findChild<Label>(_view, "titleLabel");
    if (m_titleLabel) m_titleLabel->setText(title);
    m_textLabel = AugmentedNode::findChild<Label>(_view, "textLabel");
    if (m_textLabel) m_textLabel->setText(text);
    m_onClose = std::move(onClose);

    setClosesOnOutsideTap(closeable);
    setDismissRemoves(closeable);
    setCloseButton("closeButton", false);
    if (!closeable && _closeButton) _closeButton->setVisible(false);

    if (Button* ok = AugmentedNode::findChild<Button>(_view, "okButton"))
        ok->setAction(Action<ViewController>(this, &ViewController::dismissWithEvent));

    _view->setCameraMask(4, true);
}

GenericModal::~GenericModal() = default;

void GenericModal::viewDidDisappear()
{
    Notif::NC<Notif::Generic>::instance().post(PlayEffect{kSoundConfirmTapped});
    if (m_onClose) m_onClose();
}

void GenericModal::registerAsDefault()
{
    engineServices().createGenericModal = [](const std::string& title, const std::string& text,
                                             std::function<void()> onClose, int closeable,
                                             const std::string& backgroundImage, int overlay) {
        return std::shared_ptr<ViewController>(std::make_shared<GenericModal>(
            title, text, std::move(onClose), closeable != 0, backgroundImage, overlay != 0));
    };
}

}  // namespace Vrn
