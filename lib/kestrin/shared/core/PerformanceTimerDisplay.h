#pragma once
// The on-screen performance display: a label that slides in with the performance table's
// latest slow-frame report and fades out after a few seconds. Its update runs only when
// something schedules it.

#include "2d/Node.h"

namespace sg {
class Label;
}

namespace Vrn {

class PerformanceTimerDisplay : public sg::Node {
public:
    // Created on first use and kept for the process.
    static PerformanceTimerDisplay* getInstance();

    ~PerformanceTimerDisplay() override;

    // Shows a new report: one of an equally slow or slower frame, or any once the last one has
    // faded out.
    void update(float seconds) override;

    sg::Label* label() const { return m_label; }
    bool showNext() const { return m_showNext; }

protected:
    PerformanceTimerDisplay() = default;
    bool init() override;

private:
    sg::Label* m_label = nullptr;
    bool m_showNext = false;
};

}  // namespace Vrn
