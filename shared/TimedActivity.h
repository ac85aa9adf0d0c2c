#pragma once
// The countdown every timed thing of the game keeps: a total and a remaining time in seconds.
// A small value owned by its owner (rent, construction, debris, bosses, spawners, screens),
// advanced by the owner's pass-time and saved as a TimedProgress message. Nothing ties remaining
// to total: it may exceed the total, and it goes below 0 only when set so or advanced unclamped.

#include <limits>

namespace KestrinMessages {
class TimedProgress;
}

namespace Vrn {

class TimedActivity {
public:
    // The remaining argument that means "the same as the total"; never stored as such.
    static constexpr double kSameAsTotal = std::numeric_limits<double>::max();

    // Construction: both 0; total and remaining; from a saved record (both 0, then load).
    TimedActivity() = default;
    explicit TimedActivity(double total, double remaining = kSameAsTotal) { reset(total, remaining); }
    explicit TimedActivity(const KestrinMessages::TimedProgress& saved) { load(saved); }

    // Restarts the countdown (remaining defaults to the total).
    void reset(double total, double remaining = kSameAsTotal)
    {
        m_total = total;
        m_remaining = remaining == kSameAsTotal ? total : remaining;
    }

    // Values.
    double getTotal() const { return m_total; }
    double getRemaining() const { return m_remaining; }
    // 1 - remaining / total, unclamped; 0 for a total of 0.
    double getProgress() const { return m_total == 0.0 ? 0.0 : 1.0 - m_remaining / m_total; }
    // remaining / total, unclamped; 0 for a total of 0.
    double getRemainingFraction() const { return m_total == 0.0 ? 0.0 : m_remaining / m_total; }
    bool isComplete() const { return m_remaining <= 0.0; }

    // Advancing.
    // Ends the countdown at once (the total stays).
    void complete() { m_remaining = 0.0; }
    // Takes the seconds off a running countdown (clamped at 0 when asked) and answers whether it
    // is complete. A complete countdown stays as it is. A non-zero step too small to change the
    // remaining time is fatal.
    bool passTime(double seconds, bool clampAtZero);

    // The save document: field 1 total, field 2 remaining; a load keeps what a record lacks.
    void save(KestrinMessages::TimedProgress& out) const;
    void load(const KestrinMessages::TimedProgress& in);

private:
    double m_total = 0.0;
    double m_remaining = 0.0;
};

}  // namespace Vrn
