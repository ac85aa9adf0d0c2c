#pragma once
// Notes of the widget layer.

#include "common/scene_ptr.h"

namespace Vrn {

class Button;

// Posted on every completed tap of a button (the button is held while the note is out).
struct ButtonPressedNote {
    scene_ptr<Button> m_button;
};

// The GL textures were recreated: labels upload their kept bitmaps again.
struct TexturesReloadedNote {};

// The GL programs were rebuilt: nodes with their own shader state make it again.
struct ReloadShaders {};

}  // namespace Vrn
