#pragma once
// The press-and-hold indicator shown over a pressed object: hidden for its delay, then filling
// over its duration, then it calls its completion once. It can be cancelled (its timer stops
// and resets; the node stays) or removed for good. Its timer runs on the director's scheduler
// whether or not the node is in a running scene. Owns its completion callback.

#include <functional>

#include "2d/Node.h"

namespace Vrn {

class HoldIndicator : public sg::Node {
public:
    using Completion = std::function<void()>;

    // Started at once; autoreleased.
    static HoldIndicator* create(Completion completion, float duration, float delay);
    ~HoldIndicator() override;

    // State
    // True once the delay has passed (the indicator shows and fills).
    bool hasBegunFilling() const { return m_elapsed >= m_delay; }
    bool isTimerRunning() const { return m_running; }
    // How full it is, 0 to 1.
    float fillFraction() const;
    float elapsed() const { return m_elapsed; }

    // Stopping
    // Stops and resets the timer; the node stays where it is.
    void cancel();
    // Stops for good and leaves its parent with clean-up.
    void remove();

    // The timer step.
    void step(float dt);

private:
    HoldIndicator(Completion completion, float duration, float delay);
    void stopTimer();

    Completion m_completion;
    float m_duration;
    float m_delay;
    float m_elapsed = 0.0f;
    bool m_running = false;
};

}  // namespace Vrn
