#pragma once
// The game's message box ("tvk_ui_modal_GenericModal.json"): a title, a message and, by button
// style, one centred confirm button (0), confirm and cancel buttons (1) or none (any other
// value). Owns its texts and its button callbacks (index 0 confirm, index 1 cancel); a button
// without a callback closes the modal with the "modalDisappear" effect, one with a callback runs
// a copy of it and then removes the modal. Sends "ModalOpened" and "ModalClosed" with its
// controller name.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "view/ViewController.h"

namespace Vrn {

class ZOGenericModal : public ViewController {
public:
    using ButtonCallback = std::function<void()>;

    // Button styles.
    static constexpr int32_t kStyleSingle = 0;
    static constexpr int32_t kStyleConfirmCancel = 1;
    static constexpr const char* kLayoutFile = "tvk_ui_modal_GenericModal.json";

    ZOGenericModal(const std::string& title, const std::string& message, int32_t buttonStyle, const std::string& name);
    ~ZOGenericModal() override;

    // Lifecycle: shown (layout loaded), filled, removed; a dismiss request closes it only when
    // allowed.
    void onViewLoaded() override;
    void dismiss() override;
    void viewDidDisappear() override;
    void viewDidAppear() override;

    // Buttons: set before the modal is shown.
    virtual void setButtonCallbacks(ButtonCallback first, ButtonCallback second);
    virtual void setButtonLabels(const std::string& confirm, const std::string& cancel);
    virtual void applyButtonLabels();

    // Whether requests from outside (dismiss, close-if-allowed) may remove it.
    void setClosable(bool closable);

    // Its texts and style.
    const std::string& title() const { return m_title; }
    const std::string& message() const { return m_message; }
    const std::string& modalName() const { return m_modalName; }
    int32_t buttonStyle() const { return m_buttonStyle; }

    // What the tap of a button with a callback runs: a copy of the callback at the index, then
    // the modal's removal.
    void onButton(int index);

private:
    void bindButton(const char* name, int index);

    std::string m_title;
    std::string m_message;
    std::string m_modalName;
    std::string m_confirmLabel;
    std::string m_cancelLabel;
    int32_t m_buttonStyle;
    std::vector<ButtonCallback> m_callbacks;
};

}  // namespace Vrn
