#pragma once
// An invisible node that counts a duration down at a fixed tick and reports, on every tick, how
// much of a total has elapsed, so that a screen can redraw a clock or a bar without scheduling
// of its own. Add it as a child of the screen's view.

#include <functional>

#include "2d/Node.h"

namespace Vrn {

class CountdownTimer : public sg::Node {
public:
    // Receives the progress: 1 - remaining / total, exactly 1 on the tick that ends the count.
    using Callback = std::function<void(double progress)>;

    // A new timer, autoreleased; the parent it is added to holds it.
    static CountdownTimer* create(Callback callback, double tickInterval);

    ~CountdownTimer() override;

    // Starts, or while counting restarts with new times (the tick phase stays).
    void start(double remaining, double total);
    void stop();
    // The scheduled step.
    void tick(float dt);

    // True while counting.
    bool isRunning() const override;
    // The node's clean-up, then stop.
    void cleanupNode() override;

    double remaining() const { return m_remaining; }
    double total() const { return m_total; }
    double tickInterval() const { return m_tickInterval; }

protected:
    CountdownTimer(Callback callback, double tickInterval);

private:
    bool m_counting = false;
    double m_tickInterval;
    double m_remaining = 0;
    double m_total = 0;
    Callback m_callback;
};

}  // namespace Vrn
