#pragma once
// The arena battle's HUD ("ArenaHud"), over the arena play area: the player's hero portraits with
// their meters, the eight-cell strip of coming turns, the pause, speed and auto-play toggles,
// the turns-remaining and centre texts, floating status texts and the hint bubble. It loads its
// layout on the arena's JsonsReady, follows the battle's notes from Start on and steers the
// runner only through its speed and auto-play. Owns its widgets and portraits (retained), the
// turn slots, the hint modal and the lifetime token of its subscriptions. CombatArenaHudVC.cpp
// holds the screen and the toggles, CombatArenaHudVCTurns.cpp the strip and battle feedback,
// CombatArenaHudVCPortraits.cpp the portraits and floating texts.

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "HintContextInterface.h"
#include "TutorialEnabledVC.h"
#include "combat/CombatTypes.h"
#include "common/Lifetime.h"
#include "common/scene_ptr.h"
#include "view/MultiDownloadRequest.h"
#include "math/Vec2.h"

namespace sg {
class Node;
struct Color3B;
}

namespace Vrn {

class Button;
class HintContextModal;
class HUDDialogue;
class Label;
class View;

namespace Combat {

class Ant;
class ArenaPlayArea;
class Runner;
struct Turn;
namespace Event {
struct JsonsReady;
struct Start;
struct TurnOrderUpdated;
}  // namespace Event
namespace CombatAnimation {
struct CombatantsDefeatedEnded;
}
namespace UI {
struct ActiveAttackerChanged;
struct CombatantsDefeated;
struct DisplayText;
struct FlashActive;
struct MeterChanged;
struct MeterChangeTicked;
struct ProcFailed;
struct StatusEffectChanged;
struct StatusEffectTicked;
struct SyncTurns;
struct TurnWarning;
struct UltimateActivated;
}  // namespace UI

namespace UI {

class ArenaHudPortrait;

class ArenaHudVC : public HintContextInterface, public TutorialEnabledVC {
public:
    static constexpr const char* kScreenName = "ArenaHud";
    static constexpr const char* kLayoutId = "NuCombatMain";
    static constexpr const char* kLayoutFile = "tvk2p0_combat_hud.json";
    static constexpr const char* kTurnCellLayoutId = "NuCombatTurnCell";
    static constexpr const char* kTurnCellLayoutFile = "tvk2p0_combat_hud_turn_cell.json";
    static constexpr size_t kTurnCells = 8;
    // Action tags: the strip's show and hide, a cell's ultimate pulse; floating texts' node tag.
    static constexpr int kShowStripTag = 2000;
    static constexpr int kHideStripTag = 2001;
    static constexpr int kUltimatePulseTag = 1000;
    static constexpr int kFloatingTextTag = 1000;
    static constexpr int kHintOrder = 2147483646;

    // One cell of the turn strip and the turn it shows (-1 ids while none).
    class TurnSlot {
    public:
        explicit TurnSlot(View* cell);

        // Shows the turn in the cell: home place (the active one 2 points lower), portrait,
        // colour, the ultimate's entry and pulse, and the cell's layout name.
        void assign(const Turn& turn, bool active);
        bool matches(const Turn& turn) const;
        // Fatal "Cell is missing." without a cell.
        View* getCell() const;
        int64_t turnId() const { return m_turnId; }
        int64_t combatantUid() const { return m_uid; }
        const sg::Vec2& homePosition() const { return m_homePosition; }

    private:
        scene_ptr<View> m_cell;
        int64_t m_turnId = -1;
        int64_t m_uid = -1;
        sg::Vec2 m_homePosition;
    };

    explicit ArenaHudVC(ArenaPlayArea* playArea);
    ~ArenaHudVC() override;

    // The two layout files, as the override manager names them.
    static MultiDownloadRequest::Descriptors getRequiredAssets();
    // Subscriptions end with this token.
    const std::shared_ptr<Lifetime::tag>& lifetime() const { return m_lifetime; }

    // Hint bubble in place.
    void showHintContext(const HintContextParams& params) override;
    void hideHintContext(const std::string& dialogueId) override;
    void onViewLoaded() override;
    void showFingerById(const std::string& id) override;

    // Toggles and what they show.
    void togglePause();
    void cycleSpeed();
    void toggleAutoPlay();
    void updateSpeedControls(PlaybackSpeed speed);
    void updateAutoPlayToggle(bool on);

    // Portraits and floating texts.
    ArenaHudPortrait* portraitFor(const Ant& combatant) const;
    void showFloatingText(const std::string& text, View* parent, const sg::Color3B& color);

    // State, read back by tests and tutorials.
    Button* pauseToggle() const { return m_pauseToggle.get(); }
    Button* speedToggle() const { return m_speedToggle.get(); }
    Button* autoToggle() const { return m_autoToggle.get(); }
    View* queueSlider() const { return m_queueSlider.get(); }
    const sg::Vec2& queueSliderPosition() const { return m_queueSliderPosition; }
    Label* remainingTurnsLabel() const { return m_remainingTurnsLabel.get(); }
    Label* displayTextLabel() const { return m_displayTextLabel.get(); }
    const std::vector<TurnSlot>& turnSlots() const { return m_turnSlots; }
    const std::map<int64_t, scene_ptr<ArenaHudPortrait>>& mappedPortraits() const { return m_mappedPortraits; }
    ArenaHudPortrait* activePortrait() const { return m_activePortrait.get(); }
    const std::optional<PlaybackSpeed>& previousSpeed() const { return m_prevSpeed; }
    HintContextModal* hintModal() const { return m_hintModal.get(); }

private:
    Runner* runner() const;

    // Construction notes.
    void onJsonsReady(const Event::JsonsReady& note);
    void onStart(const Event::Start& note);
    void onDialogBegan();
    void onDialogEnded();

    // Portraits and feedback.
    void onPlayerIntro();
    void onActiveAttackerChanged(const ActiveAttackerChanged& note);
    void onProcFailed(const ProcFailed& note);
    void onMeterChanged(const MeterChanged& note);
    void onMeterChangeTicked(const MeterChangeTicked& note);
    void onStatusEffectChanged(const StatusEffectChanged& note);
    void updatePortraitMeter(const MeterChanged& note);

    // Turn order and battle feedback.
    void onTurnOrderUpdated(const Event::TurnOrderUpdated& note);
    void onShowTurnOrder();
    void onHideTurnOrder();
    void onSyncTurns(const SyncTurns& note);
    void onTurnWarning(const TurnWarning& note);
    void onFlashActive(const FlashActive& note);
    void onDisplayText(const DisplayText& note);
    void onStatusEffectTicked(const StatusEffectTicked& note);
    void onCombatantsDefeated(const CombatantsDefeated& note);
    void onCombatantsDefeatedEnded(const CombatAnimation::CombatantsDefeatedEnded& note);
    void onUltimateActivated(const UltimateActivated& note);

    // View load steps.
    void loadTurnCells();
    // Cascading opacity (and colour when asked) on the node and everything below it, depth first.
    static void cascadeBelow(sg::Node* node, bool colour);

    std::shared_ptr<Lifetime::tag> m_lifetime;
    ArenaPlayArea* m_playArea = nullptr;
    scene_ptr<ArenaHudPortrait> m_activePortrait;
    std::map<int64_t, scene_ptr<ArenaHudPortrait>> m_mappedPortraits;
    scene_ptr<Button> m_pauseToggle;
    scene_ptr<Button> m_speedToggle;
    scene_ptr<Button> m_autoToggle;
    scene_ptr<View> m_queueSlider;
    sg::Vec2 m_queueSliderPosition;
    scene_ptr<Label> m_remainingTurnsLabel;
    scene_ptr<Label> m_displayTextLabel;
    std::vector<TurnSlot> m_turnSlots;
    std::optional<PlaybackSpeed> m_prevSpeed;
    std::shared_ptr<HintContextModal> m_hintModal;
    const HUDDialogue* m_activeDialogue = nullptr;
};

}  // namespace UI
}  // namespace Combat
}  // namespace Vrn
