#pragma once
// An action that counts the text of a Vrn::Label from one whole number to another over its
// duration (reward screens count up the amounts they grant). It asks the label for no new
// intermediate text while the label still renders the last one, and always sets the final value.
// It owns a copy of the format and, from its start until its final step, the label's
// texture-updated callback; it does not own the label.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include <boost/format.hpp>

#include "2d/ActionInterval.h"
#include "common/Lifetime.h"

namespace Vrn {
class Label;
}

namespace sg {

class LabelCountTo : public ActionInterval {
public:
    // Creation: autoreleased. A non-empty format is a positional format whose single argument
    // is the value; an empty one shows the value in plain decimal.
    static LabelCountTo* create(int64_t from, int64_t to, const std::string& format, float duration);

    ~LabelCountTo() override;

    // Copies and reversals keep the duration but not the format.
    LabelCountTo* cloneAction() const override;
    LabelCountTo* makeReverse() const override;

    // Running: a target that is not a label runs its time out without effect.
    void startWithTarget(Node* node) override;
    void applyProgress(float t) override;

    // The value shown at progress t: exact at the end, clamped between from and to.
    int64_t valueAt(float t) const;

    int64_t getFrom() const { return from; }
    int64_t getTo() const { return to; }

private:
    LabelCountTo() = default;

    void dropLabelCallback();
    std::string textFor(int64_t value) const;

    int64_t from = 0;
    int64_t to = 0;
    std::optional<boost::format> format;
    Vrn::Label* label = nullptr;
    std::weak_ptr<Vrn::Lifetime::tag> labelAlive;
    // Shared with the label's callback, which may be called after this action is gone.
    std::shared_ptr<bool> rendered = std::make_shared<bool>(true);
    bool callbackInstalled = false;
};

}  // namespace sg
