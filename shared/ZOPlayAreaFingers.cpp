// The campus play area's fingers, frame-rate switch and camera height.

#include "ZOPlayArea.h"
#include "ZOPlayAreaNotes.h"

namespace Vrn {

void ZOPlayArea::onShowFingerPlayspace(const ShowFingerPlayspaceNote&) {}

void ZOPlayArea::onRemoveFingerPlayspace(const RemoveFingerPlayspaceNote&) {}

void ZOPlayArea::onShowFingerOnActor(const ShowFingerOnActor&) {}

void ZOPlayArea::onCharacterShortcutSmartFinger(const CharacterShortcutSmartFingerNote&) {}

void ZOPlayArea::showSmartFingerOnCharacter(const std::string&) {}

void ZOPlayArea::onFrameRateAdjust(const FrameRateAdjustNote&) {}

void ZOPlayArea::onEnableCameraHeightAdjustment(const EnableCameraHeightAdjustmentNote&) {}

void ZOPlayArea::onDisableCameraHeightAdjustment() {}

void ZOPlayArea::onTooltipVisibility(const TooltipVisibilityNote&) {}

}  // namespace Vrn
