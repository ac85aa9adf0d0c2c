#pragma once
// The clock of the play-area switch screen's bar: every frame it moves the screen's progress
// along p = 1 - (K*T + 1)^E, which reaches 80% after 4 seconds and never 100%. The elapsed time
// T follows the frame times and catches up with the wall clock when it falls more than a second
// behind (after a stall). A child of the screen's main view; it does not own the screen and
// stops calling it once the screen is gone.

#include <cstdint>
#include <memory>

#include "2d/Node.h"
#include "common/Lifetime.h"

namespace Vrn {

class SwitchPAVC;

class LoadingProgressBar : public sg::Node {
public:
    // The curve: duration, the fraction reached after it, and the exponent.
    static constexpr double kDuration = 4.0;
    static constexpr double kTargetFraction = 0.8;
    static constexpr double kExponent = -100000.0;
    // ((1 - F)^(1/E) - 1) / D.
    static const double kRate;

    // A bar driving the screen's progress (autoreleased), already scheduled every frame.
    static LoadingProgressBar* create(SwitchPAVC& owner);
    ~LoadingProgressBar() override;

    // One frame: advances the elapsed time and sets the owner's progress in percent.
    void update(float seconds) override;

    // The fraction shown after the seconds.
    static double fractionAt(double seconds);
    double elapsed() const { return m_elapsed; }

private:
    explicit LoadingProgressBar(SwitchPAVC& owner);

    SwitchPAVC* m_owner;
    std::weak_ptr<Lifetime::tag> m_ownerAlive;
    double m_elapsed = 0.0;
    int64_t m_startTime;
};

}  // namespace Vrn
