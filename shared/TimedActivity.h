#pragma once
// A countdown with a total and a remaining time in seconds, as rent, quests and investigations
// run them.

namespace Vrn {

class TimedActivity {
public:
    TimedActivity() = default;
    TimedActivity(double total, double remaining) : m_total(total), m_remaining(remaining) {}

    double total() const { return m_total; }
    double remaining() const { return m_remaining; }
    void setTotal(double seconds) { m_total = seconds; }
    void setRemaining(double seconds) { m_remaining = seconds; }

    // remaining ÷ total; 0 when the total is 0.
    double remainingFraction() const { return m_total == 0.0 ? 0.0 : m_remaining / m_total; }

private:
    double m_total = 0.0;
    double m_remaining = 0.0;
};

}  // namespace Vrn
