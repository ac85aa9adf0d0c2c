#pragma once
// An action that counts the text of a Vrn::Label from a start to an end value over its duration,
// each value written by a caller's formatter (the HUD's number labels tick to a new amount).
// Intermediate values are dropped while the label still renders an earlier text; the last step
// always sets the exact end value. It owns its formatter; its target must be a label.

#include <cstdint>
#include <functional>
#include <string>

#include "2d/ActionInterval.h"

namespace sg {

class IncrementToFrom : public ActionInterval {
public:
    using Formatter = std::function<std::string(int64_t)>;

    // Creation: autoreleased.
    static IncrementToFrom* create(Formatter formatter, float duration, int64_t start, int64_t end);

    // Neither copies nor reverses: both answer null.
    IncrementToFrom* cloneAction() const override;
    IncrementToFrom* makeReverse() const override;

    // Running.
    void startWithTarget(Node* node) override;
    void applyProgress(float t) override;

    // The value shown at progress t: the exact end value from t = 1 on.
    int64_t valueAt(float t) const;

    // A count's value at progress t, whole numbers of any 64-bit size: from + (to - from) x t
    // truncated towards zero and kept between the two; exactly to from t = 1 on.
    static int64_t countValue(int64_t from, int64_t to, float t);

    int64_t getStart() const { return start; }
    int64_t getEnd() const { return end; }

private:
    IncrementToFrom() = default;

    Formatter formatter;
    int64_t start = 0;
    int64_t end = 0;
};

}  // namespace sg
