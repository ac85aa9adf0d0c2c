#pragma once
// The on-screen performance display: a label that slides in with the performance table's
// latest slow-frame report and fades out after a few seconds. Its update runs only when
// something schedules it.

#include <functional>
#include <string>

#include "2d/Node.h"
#include "math/Size.h"

namespace sg {
class LabelProtocol;
}

namespace Vrn {

class PerformanceTimerDisplay : public sg::Node {
public:
    // Created on first use and kept for the process.
    static PerformanceTimerDisplay* getInstance();

    // What the view layer gives the display: its text label (an autoreleased node that is an
    // sg::LabelProtocol; null falls back) and the virtual screen size. Without them the scene
    // engine's platform-font label and the director's window size serve.
    struct Services {
        std::function<sg::Node*()> makeLabel;
        std::function<sg::Size()> virtualSize;
    };
    static Services& services();

    ~PerformanceTimerDisplay() override;

    // Shows a new report: one of an equally slow or slower frame, or any once the last one has
    // faded out.
    void update(float seconds) override;

    sg::Node* label() const { return m_label; }
    const std::string& labelText() const;
    bool showNext() const { return m_showNext; }

protected:
    PerformanceTimerDisplay() = default;
    bool init() override;

private:
    sg::Node* m_label = nullptr;
    sg::LabelProtocol* m_text = nullptr;
    bool m_showNext = false;
};

}  // namespace Vrn
