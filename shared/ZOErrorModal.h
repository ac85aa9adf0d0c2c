#pragma once
// The game's error box: a generic modal with an error title by default, the engine's "OK" and
// "Help" button texts, labels rendered at once, never closed by requests from outside, and a
// closing that plays "confirmTapped" instead of sending "ModalClosed".

#include <cstdint>
#include <string>

#include "ZOGenericModal.h"

namespace Vrn {

class ZOErrorModal : public ZOGenericModal {
public:
    // An empty title shows the localised "GAME_ERROR_MODAL_TITLE".
    ZOErrorModal(const std::string& title, const std::string& message, int32_t buttonStyle);
    ~ZOErrorModal() override;

    // Removed: the "confirmTapped" effect only.
    void viewDidDisappear() override;
};

}  // namespace Vrn
