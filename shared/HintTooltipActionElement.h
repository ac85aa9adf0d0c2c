#pragma once
// The scripted views' element "hintTooltip": a tap on its button opens a material hint tooltip
// for the configured loot next to the tapped button, instead of running a script action. The
// modal stays open while the tooltip shows.

#include <cstdint>
#include <memory>
#include <string>

#include "view/ScriptedView.h"

namespace Vrn {

class HintTooltipActionElement : public ActionElement {
public:
    static constexpr const char* kTypeName = "hintTooltip";

    // Reads the base's keys, then "lootId" and "needed"; "close" is forced off.
    explicit HintTooltipActionElement(const JsonMap& element);
    static std::shared_ptr<HintTooltipActionElement> create(const JsonMap& element);

    // Opens the tooltip on the host's main view, anchored at the tapped button.
    void perform(const std::shared_ptr<ViewController>& controller, View* view, Button* button) override;

    const std::string& lootId() const { return m_lootId; }
    int64_t needed() const { return m_needed; }

private:
    std::string m_lootId;
    int64_t m_needed = 0;
};

}  // namespace Vrn
