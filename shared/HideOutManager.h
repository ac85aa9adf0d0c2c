#pragma once
// The boss hide-outs of one campus, owned by the campus and made with it. It is refreshed after
// the player has loaded and advanced every campus tick; the hide-outs themselves come with the
// bosses' features.

namespace Vrn {

class Campus;

class HideOutManager {
public:
    explicit HideOutManager(Campus* campus) : m_campus(campus) {}
    virtual ~HideOutManager() = default;

    virtual void refresh() { ++m_refreshCount; }
    virtual void passTime(double seconds) { m_elapsed += seconds; }

    int refreshCount() const { return m_refreshCount; }
    double elapsed() const { return m_elapsed; }
    Campus* campus() const { return m_campus; }

private:
    Campus* m_campus;
    int m_refreshCount = 0;
    double m_elapsed = 0.0;
};

}  // namespace Vrn
