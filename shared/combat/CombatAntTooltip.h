#pragma once
// The panel that floats over a combatant in the arena: its life bar, its ultimate bar, its
// status-effect icons and the numbers that rise out of it on damage and heals. Built from the
// "NuCombatTooltip" layout; once that is ready it follows the runner's meter and status-effect
// notes about its own combatant (by uid) for as long as it lives. The actor is not owned.

#include <memory>
#include <string>

#include "common/Lifetime.h"
#include "common/scene_ptr.h"
#include "view/MultiDownloadRequest.h"
#include "deco/View3DTooltip.h"

namespace Vrn {
class ProgressLinear;
class View;
}  // namespace Vrn

namespace Vrn::Combat {

class AntActor;
namespace UI {
struct MeterChanged;
struct StatusEffectChanged;
}  // namespace UI

class AntTooltip : public View3DTooltip {
public:
    // The tooltip's and the floating number's layouts, resolved through the override manager.
    static MultiDownloadRequest::Descriptors neededAssets();
    static std::string layoutFile();
    static std::string scrollingTextFile();

    // The tooltip factory autoreleases it.
    AntTooltip(const TooltipDetails& details, const AntActor* actor);
    ~AntTooltip() override;

    // Over the actor: its arena point raised by the actor record's 3D offset and the details'
    // heights.
    void updatePosition() override;

    // The runner's notes; others' combatants are ignored.
    void onMeterChanged(const UI::MeterChanged& note);
    void onStatusEffectChanged(const UI::StatusEffectChanged& note);

    const Lifetime& lifetime() const { return m_lifetime; }
    // The 2D content the billboard shows.
    View* getView() const { return m_view.get(); }

private:
    void onLayoutReady();
    void subscribe();
    void floatNumber(const UI::MeterChanged& note);

    Lifetime m_lifetime;
    const AntActor* m_actor = nullptr;
    ProgressLinear* m_lifeFill = nullptr;
    ProgressLinear* m_ultFill = nullptr;
    scene_ptr<View> m_scrollable;
    scene_ptr<View> m_view;
};

}  // namespace Vrn::Combat
