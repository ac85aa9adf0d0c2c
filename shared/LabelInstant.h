#pragma once
// An action that sets a fixed text on its Vrn::Label target at one point of a sequence; on any
// other node it does nothing. It owns its text.

#include <string>

#include "2d/ActionInstant.h"

namespace sg {

class LabelInstant : public ActionInstant {
public:
    // Creation: autoreleased.
    static LabelInstant* create(const std::string& text);

    // Copies keep the text; there is no reversal.
    LabelInstant* cloneAction() const override;
    LabelInstant* makeReverse() const override;

    void applyProgress(float t) override;

    const std::string& getText() const { return text; }

private:
    LabelInstant() = default;

    std::string text;
};

}  // namespace sg
