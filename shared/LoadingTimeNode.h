#pragma once
// The loading screen's clock: an invisible node, scheduled every frame from its creation, that
// turns the time spent loading into a bar fraction p = 1 - (K*T + 1)^E, where K is chosen so that
// the bar stands at the target fraction after the duration. The elapsed time T follows the frame
// times but catches up with the wall clock (ServerClock::wallNow, replaceable by tests) whenever
// it falls more than a second behind it. Each frame it hands p to its sink.

#include <cstdint>
#include <functional>

#include "2d/Node.h"

namespace Vrn {

class LoadingTimeNode : public sg::Node {
public:
    using Sink = std::function<void(float progress)>;

    // An autoreleased clock; the sink is called once a frame with the fraction.
    static LoadingTimeNode* create(Sink sink, double duration, double target, double exponent);

    // The fraction after the elapsed seconds for a rate and an exponent.
    static double progressAt(double elapsed, double rate, double exponent);

    // The scheduled step: advances the elapsed time by the frame time (or to the wall clock).
    void step(float dt);

    // State.
    double rate() const { return m_rate; }
    double elapsed() const { return m_elapsed; }
    double progress() const { return progressAt(m_elapsed, m_rate, m_exponent); }

protected:
    LoadingTimeNode(Sink sink, double duration, double target, double exponent);

private:
    Sink m_sink;
    double m_exponent;
    double m_rate;
    double m_elapsed = 0;
    int64_t m_startTime;
};

}  // namespace Vrn
