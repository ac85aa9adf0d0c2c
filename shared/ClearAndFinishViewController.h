#pragma once
// The modal of a piece of debris or of a teaser building ("ClearAndFinishModal"). Not clearing,
// it shows the "requirements" panel (title, duration, price as have/need, start button and, for
// debris with a smasher, the smasher's custom clear view); clearing, the "in_progress" panel
// (remaining time, fast-finish cost and button, progress bar), refreshed every 1/60 s. The panel
// is chosen once, when the layout is filled. It closes on its entity's end-of-clearing note
// (shown or still queued), when the clearing starts, on a fast-finish tap and when the bar is
// full. Touches that hit none of its nodes reach what lies below. Owns its implementation object
// (the smasher choice and check); its note subscription and callbacks end with it.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "ZOSoundVC.h"

namespace Vrn {

class Debris;
class Price;
class TeaserBuilding;
class View;

class ClearAndFinishViewController : public ZOSoundVC {
public:
    class Impl;

    static constexpr const char* kName = "ClearAndFinishModal";
    static constexpr const char* kTeaserLayout = "tvk2p0_repair_teaser_building.json";
    static constexpr const char* kDebrisLayout = "tvk2p0_cleardebris_clearingplot_explain.json";

    // The debris form and the teaser form.
    explicit ClearAndFinishViewController(Debris* debris);
    explicit ClearAndFinishViewController(TeaserBuilding* teaser);
    ~ClearAndFinishViewController() override;

    // Lifecycle: shown (name, sound, smasher, layout), then filled once.
    void viewDidAppear() override;
    void onViewLoaded() override;

    // Panels.
    void showRequirements(const std::string& titleToken, int32_t seconds, const Price* price);
    void showInProgress(const std::string& titleToken, int64_t cost, const std::function<void()>& fastFinish);
    // The in-progress tick: time, cost and bar; closes when the bar is full.
    void refreshInProgress(double);

    // The start button and the end of the entity's clearing.
    void onClear();
    void onDebrisEndedClear();

    Debris* debris() const { return m_debris; }
    TeaserBuilding* teaser() const { return m_teaser; }
    Impl& impl() const { return *m_impl; }

private:
    // The teaser building when there is one, else the debris.
    Debris* entity() const;
    View* panelNamed(const char* name) const;
    void subscribeEndedClear();
    void onFastFinish();

    Debris* m_debris = nullptr;
    TeaserBuilding* m_teaser = nullptr;
    std::unique_ptr<Impl> m_impl;
};

}  // namespace Vrn
