#pragma once
// The play space of one arena battle. It owns the battle's runner, the download of every asset
// the battle shows (until it has loaded), the one coordinated animation that may play, the
// queue of delayed callbacks and the named locators of the arena's scenery, and records the
// battle's results when the runner exits. The local player holds it from launch to finish and
// hands it the whole time of every tick; the loading screen is only watched.

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "Locator.h"
#include "combat/CombatTypes.h"
#include "common/Lifetime.h"
#include "common/Notif/NCTraits.h"
#include "deco/Space.h"

namespace sg {
class Node;
}

namespace Vrn {
struct AnimationTrigger;
class MultiDownloadRequest;
class ZOPlayer;
}  // namespace Vrn

namespace Vrn::Combat {

class Ant;
class AnimationLoader;
class ArenaInfo;
class CoordinatedAnimation;
class LoadingVC;
class Runner;
class StatBoostGroup;

namespace Event {
struct ArenaIntro;
struct ArenaOutro;
struct Attack;
struct CombatantsDefeated;
struct CombatantsIdleUpdated;
struct Exit;
struct Flinch;
struct ShowDialog;
struct Sleep;
}  // namespace Event
namespace CombatUI {
struct DamagesDelay;
}

class ArenaSpace : public Space {
public:
    // One queued callback and the seconds left before it runs; an ownerless one is always alive.
    struct DelayedCallback {
        LifetimeCallback<void()> owned;
        std::function<void()> ownerless;
        float remaining = 0.0f;

        bool isAlive() const { return ownerless ? true : owned.isAlive(); }
    };

    // The record of a finished battle; a plain value.
    struct Results {
        std::string arenaId;
        Outcome outcome = Outcome::None;
        float durationSeconds = 0.0f;
        std::map<std::string, int32_t> healthPercentById;
        std::map<std::string, int64_t> damageTakenById;
        int64_t totalDamageTaken = 0;

        void apply(const Runner& runner, Outcome outcome, float durationSeconds, bool scripted);
        bool isValid() const;
        // Shows the results by the arena's type; false when nothing was shown (a boss arena).
        bool show() const;
    };

    explicit ArenaSpace(ZOPlayer& owner);
    // Ends every subscription first, so nothing torn down below reaches a handler of the arena
    // or its runner; then restores the time scale and releases the members.
    ~ArenaSpace() override;

    // Set-up: once per arena.
    void initCombat(const std::string& arenaId, const std::map<std::string, std::string>& placements,
                    unsigned long long seed, bool showDialogs, const StatBoostGroup& statBoosts);

    // Time: the whole tick of the player while the arena exists.
    void passTime(double dt) override;
    // Seconds since construction, in whole seconds of the engine clock.
    float elapsedSeconds() const;

    // Delayed callbacks, run on a later tick once their seconds have passed.
    void addDelayedCallback(const LifetimeCallback<void()>& callback, float seconds);
    void addDelayedCallback(std::function<void()> callback, float seconds);
    const std::vector<DelayedCallback>& delayedCallbacks() const { return m_delayedCallbacks; }

    // Combatants: puts the combatant's actor in the space on its idle sequence.
    void addCombatant(Ant& combatant);

    // The coordinated animation: at most one; a second is fatal with both names. The tick
    // advances it and tears it down when it has finished.
    void loadCoordinatedAnimation(std::unique_ptr<CoordinatedAnimation> animation);
    CoordinatedAnimation* activeAnimation() const { return m_activeAnimation.get(); }
    // The loader of the attack about to start; consumed when the attack starts.
    AnimationLoader* nextAttackLoader() const { return m_nextAttackLoader.get(); }

    // Attack names: the sequence or camera animation of the attack's action in this arena (by
    // its "envType", else the action's default entry; fatal when neither exists), and the name
    // of its coordinated animation.
    static const std::string& findActionMapping(const ArenaInfo& arena, const Event::Attack& note, bool camera);
    static std::string attackAnimationName(const std::string& prefix, int64_t uid);

    // Queries
    Runner* runner() const { return m_runner.get(); }
    const Locator* findLocator(const std::string& name) const;
    Results getResults() const { return m_results; }
    bool showsDialogs() const { return m_showDialogs; }
    bool isScripted() const { return m_scripted; }
    bool isLoading() const { return m_downloadRequest != nullptr; }
    std::weak_ptr<LoadingVC> loadingScreen() const { return m_loadingVC; }
    const std::shared_ptr<Lifetime::tag>& lifetime() const { return m_lifetime; }

private:
    void prepareCombat(const ArenaInfo& arena, bool showDialogs);
    void subscribe();
    void onAssetsLoaded(const ArenaInfo& arena);

    // Battle notes
    void onShowDialog(const Event::ShowDialog& note);
    void onArenaIntro();
    void onPlayerIntro();
    void onEnemyIntro();
    void onAttack(const Event::Attack& note);
    void onSleep(const Event::Sleep& note);
    void onArenaOutro();
    void onCombatantsIdleUpdated(const Event::CombatantsIdleUpdated& note);
    void onCombatantsDefeated(const Event::CombatantsDefeated& note);
    void onExit(const Event::Exit& note);
    void onAnimationTrigger(const AnimationTrigger& note);
    void onDamagesDelay(const CombatUI::DamagesDelay& note);
    void onTacticalView();
    void onFlinch(const Event::Flinch& note);

    // Steps the handlers share
    void playLoader(AnimationLoader&& loader);
    void playTeamIntro(Team team);
    void onStartAttackSequence();
    void fadeDefeatedCombatants();
    void finishBattle();
    void enterTacticalView();
    void applyCameraSettings(const std::string& cameraId);
    // The combatant's sprite in the play area, or null.
    sg::Node* spriteOf(const Ant& combatant) const;

    std::shared_ptr<Lifetime::tag> m_lifetime;
    int64_t m_startTime = 0;
    float m_savedTimeScale = 1.0f;
    std::unique_ptr<MultiDownloadRequest> m_downloadRequest;
    std::unique_ptr<Runner> m_runner;
    std::unique_ptr<CoordinatedAnimation> m_activeAnimation;
    std::unique_ptr<AnimationLoader> m_nextAttackLoader;
    std::map<std::string, Locator> m_locators;
    Results m_results;
    bool m_showDialogs = true;
    bool m_scripted = false;
    std::vector<DelayedCallback> m_delayedCallbacks;
    std::weak_ptr<LoadingVC> m_loadingVC;
};

}  // namespace Vrn::Combat
