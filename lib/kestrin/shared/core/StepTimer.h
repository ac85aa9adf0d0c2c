#pragma once
// A loading-step timer: whole seconds since 1970 on the wall clock, 0 until set.

#include <cstdint>
#include <string>

namespace Vrn {

class StepTimer {
public:
    explicit StepTimer(std::string name) : m_name(std::move(name)), m_label("timer " + m_name + ":") {}

    // Clears done and sets the start to now.
    void start();
    // Sets the end (and a missing start) to now, marks done; the seconds between them.
    int64_t stop();

    const std::string& name() const { return m_name; }
    const std::string& label() const { return m_label; }
    int64_t startTime() const { return m_start; }
    int64_t endTime() const { return m_end; }
    bool isDone() const { return m_done; }

private:
    std::string m_name;
    std::string m_label;
    int64_t m_start = 0;
    int64_t m_end = 0;
    bool m_done = false;
};

}  // namespace Vrn
