#pragma once
// The keys of layout files, shared by the view builder and the widget readers.

namespace Vrn::LayoutKeys {

// Document and entries.
inline constexpr const char* kView = "view";
inline constexpr const char* kBackground = "background";
inline constexpr const char* kClass = "class";
inline constexpr const char* kName = "name";
inline constexpr const char* kZIndex = "z-index";
inline constexpr const char* kChildren = "children";

// Common layout keys.
inline constexpr const char* kPositionX = "position-x";
inline constexpr const char* kPositionY = "position-y";
inline constexpr const char* kPercentX = "percent-x";
inline constexpr const char* kPercentY = "percent-y";
inline constexpr const char* kAnchorX = "anchor-x";
inline constexpr const char* kAnchorY = "anchor-y";
inline constexpr const char* kWidth = "width";
inline constexpr const char* kHeight = "height";
inline constexpr const char* kPercentWidth = "percent-width";
inline constexpr const char* kPercentHeight = "percent-height";
inline constexpr const char* kInsetMarginX = "inset-margin-x";
inline constexpr const char* kInsetMarginY = "inset-margin-y";
inline constexpr const char* kInheritDimensions = "inherit-dimensions";
inline constexpr const char* kInheritPosition = "inherit-position";
inline constexpr const char* kRotation = "rotation";
inline constexpr const char* kScale = "scale";
inline constexpr const char* kFlipX = "flipX";
inline constexpr const char* kFlipY = "flipY";
inline constexpr const char* kMarginLeft = "margin-left";
inline constexpr const char* kMarginTop = "margin-top";
inline constexpr const char* kMarginRight = "margin-right";
inline constexpr const char* kMarginBottom = "margin-bottom";
inline constexpr const char* kEatsTouches = "eats-touches";
inline constexpr const char* kXMoveRatio = "xMoveRatio";
inline constexpr const char* kYMoveRatio = "yMoveRatio";

// Alignment words.
inline constexpr const char* kLeft = "left";
inline constexpr const char* kCenter = "center";
inline constexpr const char* kRight = "right";
inline constexpr const char* kBottom = "bottom";
inline constexpr const char* kTop = "top";

// Keys of particular node types.
inline constexpr const char* kShouldClip = "should-clip";
inline constexpr const char* kDivisions = "divisions";
inline constexpr const char* kHorizontal = "horizontal";
inline constexpr const char* kSwipeableAxis = "swipeable-axis";
inline constexpr const char* kSwipeableAxisRange = "swipeable-axis-range";
inline constexpr const char* kForceSync = "force-sync";
inline constexpr const char* kJson = "json";

// Node types, in the order they are matched.
inline constexpr const char* kTypeLabel = "label";
inline constexpr const char* kTypeImage = "image";
inline constexpr const char* kTypeModel = "model";
inline constexpr const char* kTypeButton = "button";
inline constexpr const char* kTypeView = "view";
inline constexpr const char* kTypeScrollView = "scroll-view";
inline constexpr const char* kTypeTableView = "table-view";
inline constexpr const char* kTypePanView = "pan-view";
inline constexpr const char* kTypeToggleTableView = "toggle-table-view";
inline constexpr const char* kTypeProgressRadial = "progress-radial";
inline constexpr const char* kTypeProgressLinear = "progress-linear";
inline constexpr const char* kTypeTextInput = "text-input";
inline constexpr const char* kTypeScrollLabel = "scroll-label";
inline constexpr const char* kTypeParallax = "parallax";
inline constexpr const char* kTypeSwipeView = "swipe-view";
inline constexpr const char* kTypeClockLabel = "clock-label";
inline constexpr const char* kTypeLtaAnimation = "lta-animation";
inline constexpr const char* kTypeRepeatSprite = "repeat-sprite";

}  // namespace Vrn::LayoutKeys
