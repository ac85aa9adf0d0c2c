#pragma once
// The arena HUD's panel for one combatant of the player's team: its portrait image, health and
// energy bars, the ultimate button with its blinking ready label, the damage flash, the miss
// text, the active-attacker frame and the dimmed look of a defeated combatant. Built from the
// "NuCombatPortraits" layout. The combatant is the runner's and outlives the portrait; the HUD
// owns the portrait and forwards the runner's notes about its combatant to it.

#include <cstdint>
#include <string>

#include "common/scene_ptr.h"
#include "view/MultiDownloadRequest.h"
#include "math/Size.h"
#include "view/View.h"

namespace Vrn {
class Button;
class Label;
class ProgressLinear;
}  // namespace Vrn

namespace Vrn::Combat {
class Ant;
enum class MeterChangeType : int32_t;
namespace UI {
struct UltimateActivated;
}
}  // namespace Vrn::Combat

namespace Vrn::Combat::UI {

class ArenaHudPortrait : public View {
public:
    // The layout file (through the override manager) as the arena's downloads want it.
    static MultiDownloadRequest::Descriptors neededAssets();
    // The layout's "view" width and height (0 where absent); fatal when the file can't be read.
    static sg::Size layoutSize();
    static sg::Size getLayoutSize() { return layoutSize(); }

    // A portrait of the combatant with its layout loaded and bound; empty when that failed.
    static scene_ptr<ArenaHudPortrait> create(const Ant& combatant, bool ultimatesEnabled);
    ~ArenaHudPortrait() override;

    bool init() override;

    // The HUD's calls.
    void setPortraitImage(const std::string& image);
    void setup(const std::string& image) { setPortraitImage(image); }
    void setSelected(bool selected);
    void setActive(bool active) { setSelected(active); }
    // Damage and heal animate the health bar; energy sets the energy bar (equal values ignored).
    void updateMeter(MeterChangeType type, int64_t started, int64_t ended, int64_t total);
    void onMeterChanged(MeterChangeType type, int64_t started, int64_t ended, int64_t total)
    {
        updateMeter(type, started, ended, total);
    }
    void showMiss();
    void onProcFailed() { showMiss(); }
    void showDefeated();
    void setUltimateEnabled(bool enabled);

    // Read-back for the HUD and tests.
    const Ant& combatant() const { return *m_ant; }
    bool showsUltimate() const;
    Button* ultimateButton() const { return m_ultButton.get(); }
    ProgressLinear* healthBar() const { return m_healthFill.get(); }
    ProgressLinear* energyBar() const { return m_specialFill.get(); }

private:
    ArenaHudPortrait(const Ant& combatant, bool ultimatesEnabled);

    void resetDisplay();
    void updateEnergy(int64_t current, int64_t max);
    void showHeal(int64_t started, int64_t ended, int64_t total);
    void showDamage(int64_t started, int64_t ended, int64_t total);
    void animateHealth(int64_t started, int64_t ended, int64_t total);
    void playUltimateReady();
    void hideReadyLabel();
    void onUltimateActivated(const UltimateActivated& note);

    const Ant* m_ant = nullptr;
    bool m_ultimatesEnabled = false;
    scene_ptr<Label> m_labelCrit;
    scene_ptr<Label> m_labelSuper;
    scene_ptr<ProgressLinear> m_healthFill;
    scene_ptr<ProgressLinear> m_specialFill;
    scene_ptr<sg::Node> m_hitOverlay;
    scene_ptr<sg::Node> m_superBgFlickerOverlay;
    scene_ptr<sg::Node> m_specialBurstSpinner;
    scene_ptr<Button> m_ultButton;
    scene_ptr<sg::Node> m_selected;
};

}  // namespace Vrn::Combat::UI
