#pragma once
// What a screen that opens hint tooltips implements: the tooltip's go buttons tell it which hint
// the player chose just before that hint's go action runs, so it can get out of the way.

#include <memory>

namespace Vrn {

class Hint;

class HintTooltipDelegate {
public:
    virtual ~HintTooltipDelegate() = default;

    // A row's go button was pressed; the hint's go action follows.
    virtual void onHintSelected(const std::shared_ptr<Hint>& hint) = 0;
};

}  // namespace Vrn
