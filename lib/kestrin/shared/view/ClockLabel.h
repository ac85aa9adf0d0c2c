#pragma once
// A running time shown as text: counts down to zero or up to a limit in whole milliseconds,
// once per frame, and stops by itself on the first frame past its end. The text goes to one
// part label (suffixed and colon formats) or to one label per time unit (split format). It can
// follow a timed promotion's remaining time and catches up after a short sleep. Owns its part
// labels and its note subscription.

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "2d/Node.h"
#include "common/Lifetime.h"
#include "common/scene_ptr.h"
#include "view/AugmentedNode.h"

namespace Vrn {

class JsonMap;
class Label;
struct ShortSleepNote;

class ClockLabel : public sg::Node, public AugmentedNode {
public:
    enum Format { Suffixed = 0, Colon = 1, Split = 2 };

    // Creation: create starts the clock when seconds > 0; createFromJson reads
    // "time-remaining" (counting down) and follows "timed-promo-id".
    static scene_ptr<ClockLabel> create(const JsonMap& entry, int64_t seconds, bool countDown);
    static scene_ptr<ClockLabel> createFromJson(const JsonMap& entry);
    ~ClockLabel() override;

    // Period and running state.
    void setDuration(bool countDown, float seconds);
    void start();
    void stop();
    bool isRunning() const { return m_running; }
    void setStaticText(const std::string& text);
    // Takes the followed promotion's remaining time; false when there is none.
    bool syncWithPromo();
    // For each clock below root named by a key: every script evaluated as a number restarts
    // the clock counting down that many seconds; a failing script is a content error.
    static void applyScripts(sg::Node* root, const std::map<std::string, std::vector<std::string>>& scripts);

    // Values in milliseconds.
    int64_t getCurrent() const { return m_current; }
    int64_t getEnd() const { return m_end; }
    int getFormat() const { return m_format; }
    const std::vector<scene_ptr<Label>>& getPartLabels() const { return m_partLabels; }

    // Size: the part labels side by side.
    virtual float getTotalWidth();
    virtual float getMaxHeight();
    float getWidth() override { return getTotalWidth(); }
    float getHeight() override { return getMaxHeight(); }
    void setLayoutWidth(float) override {}
    void setLayoutHeight(float) override {}

    // Node.
    void update(float seconds) override;
    void cleanupNode() override;

    const Lifetime& lifetime() const { return m_lifetime; }

protected:
    ClockLabel();

private:
    void onShortSleep(const ShortSleepNote& note);
    void showSeconds(int64_t seconds);

    std::vector<scene_ptr<Label>> m_partLabels;
    std::string m_promoId;
    int m_spacing = 0;
    int m_format = Split;
    int m_resolution = 3;
    int64_t m_start = 0;
    int64_t m_end = 0;
    int64_t m_current = 0;
    bool m_running = false;
    bool m_countingDown = false;
    Lifetime m_lifetime;
};

}  // namespace Vrn
