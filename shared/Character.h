#pragma once
// A hero of the campus: a game actor made from a hero record (CharacterInfo). It owns its unlock
// state and the bribe goal that unlocks it, the skins it owns, its level record, its combat lock,
// the bribe sequence runner and the goal it offers; it shares its records with their tables, so
// they outlive a reload while the hero lives. Saved as the Character extension of its actor.

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "Combatant.h"
#include "common/Lifetime.h"
#include "deco/PlaceableListener.h"

namespace Vrn {

class BoostedActionInfo;
class CharacterAction;
class CharacterActionInfo;
class CharacterInfo;
class CharacterLevel;
class CharacterLevelProgress;
class Goal;
class GoalProgress;
class Objective;
struct ZOTrackingInfo;

class Character : public PlaceableListener, public Combatant {
    // The actor class the hero extends (its operations run first in the hero's).
    using ActorBase = Combatant;

public:
    // Unlock states.
    enum UnlockState : int32_t {
        BribeNotStarted = 0,
        BribeInProgress = 1,
        BribeDone = 2,  // done and waiting to be collected
        Unlocked = 3,
        BribeBlocked = 4,  // the event is not running, or the goal failed
    };

    // The skins the hero owns and those it does not, by id; only the hero's own skins count. It
    // keeps, for the owned skins, the actions they boost, unlock and prefer; it holds the records
    // it maps, so they outlive a reload of their tables.
    class OwnedSkins {
    public:
        explicit OwnedSkins(std::string characterId);
        // Owns a skin of the hero's and maps its actions (an action mapped already keeps its
        // entry); false when it is another hero's or already owned.
        bool add(const CharacterSkinInfo& skin);
        // Gives up an owned skin: its boosts and the actions it unlocks are unmapped.
        bool remove(const CharacterSkinInfo& skin);
        bool contains(const std::string& skinId) const { return m_owned.count(skinId) > 0; }
        const std::set<std::string>& owned() const { return m_owned; }
        const std::set<std::string>& notOwned() const { return m_notOwned; }
        void setNotOwned(std::set<std::string> ids) { m_notOwned = std::move(ids); }
        // The action's boost in whole seconds (0 without one) and the owned skins that unlock or
        // prefer it ("" without one).
        const BoostedActionInfo* boostFor(const CharacterActionInfo& action) const;
        int32_t boostSecondsFor(const CharacterActionInfo& action) const;
        std::string requiredSkinFor(const CharacterActionInfo& action) const;
        std::string preferredSkinFor(const CharacterActionInfo& action) const;

    private:
        using ActionKey = std::shared_ptr<const CharacterActionInfo>;
        std::string m_characterId;
        std::set<std::string> m_owned;
        std::set<std::string> m_notOwned;
        std::map<ActionKey, std::shared_ptr<const BoostedActionInfo>> m_charActionsToBoostActions;
        std::map<ActionKey, std::string> m_charActionsToRequiredSkinIds;
        std::map<ActionKey, std::string> m_charActionsToPreferredSkinIds;
    };

    // A hero of its configuration record (a CharacterInfo; fatal for another record).
    explicit Character(std::shared_ptr<ZOActorInfo> info);
    // A hero without a record, wearing what it is given (screens and tests): unlocked, no bribe.
    Character(const std::string& kindName, const sg::Vec2& position);
    ~Character() override;

    // Set-up: the campus calls this right after the factory made the hero.
    void onAddedToCampus() override;
    const CharacterInfo* characterInfo() const { return m_characterInfo; }
    const Lifetime& lifetime() const { return m_lifetime; }

    // Unlock and bribe
    int32_t unlockState();
    bool isUnlocked() { return unlockState() == Unlocked; }
    // Looked up by id at each use, so a reload of the goals leaves no stale goal behind.
    Goal* bribeGoal() const;
    // The bribe goal's progress record; null when it has none.
    std::shared_ptr<GoalProgress> bribeGoalProgress();
    // The bribe goal's objectives in goal order while locked (states 0, 1, 4); empty otherwise.
    std::vector<std::shared_ptr<Objective>> bribeRewards();
    bool isBribeTimedLocked();
    // The premium cost of the rest of the bribe, clamped to the goal's "goalSkipCostOverride";
    // fatal without bribe progress.
    int32_t bribeCost(bool prorated);
    void fastBribe();
    void fastBribeRequirement(const std::shared_ptr<Objective>& objective);
    // True when it posted a dialog for the requirement's message.
    bool completeBribeStep(const std::shared_ptr<Objective>& objective, std::function<void()> callback);
    void bribeBuyout();
    void showBribeIntro();
    void finishBribe();
    void unlock(bool viaBribeGoal);
    // Shows the bribe animation (the bribe sequence, when the hero has one).
    void playBribeAnimation();

    // The goal the hero offers: refused while another is pending; null clears it.
    bool setPendingGoal(Goal* goal);
    Goal* pendingGoal() const;
    bool isUnlockedAndFlagged();
    void offerPendingGoal();
    // The quest-introduction behaviour of a hero carrying a quest goal (counted until the
    // behaviour exists).
    void playQuestIntro() { ++m_questIntrosPlayed; }
    int32_t questIntrosPlayed() const { return m_questIntrosPlayed; }

    // The action the campus runs for the hero, running or queued; null without one.
    CharacterAction* currentAction();
    // Ends the hero's hide-out and walks it out of its building; fatal outside a hide-out.
    void completeHideOutAndLeaveBuilding();

    // Selection and tooltips
    void onSelected(bool selected) override;
    void deselect();
    bool isSelected() const { return m_selected; }
    void refreshTooltipIfSelectedAndLocked();
    // Counts down in passTime; notifies the tooltip when it runs out.
    void setTooltipCountdown(double seconds) { m_tooltipCountdown = seconds; }
    bool isInteractive() { return m_interactive; }
    // The actor flag set by taps; cleared with the just-unlocked flag once unlocked.
    void setTappedFlag();
    bool isTapped() const { return m_tapped; }
    bool isJustUnlocked() const { return m_justUnlocked; }
    bool isPremium() const { return m_premium; }

    // Placeable hooks: forwarded to the behaviours, then the tooltip refreshed.
    void onPlaceableAdded(Placeable* placeable) override;
    void onPlaceableMoved(Placeable* placeable, const sg::Vec2& oldPosition, float oldAngle) override;
    void onPlaceableRemoved(Placeable* placeable) override;

    // Frame step and battle refresh
    void passTime(double dt) override;
    // A locked hero plays its bribe animation; the level's skins are granted.
    void refreshBattleModifiers() override;
    // Battle: no health missing any more.
    void healFully() { setHealthDeficit(0); }
    bool isCombatLocked() const { return m_combatLocked; }
    void setCombatLocked(bool locked) { m_combatLocked = locked; }
    // While a tutorial step runs the lead action waits; cleared once no step runs.
    void setPausedForTutorial(bool paused);
    bool isPausedForTutorial() const { return m_tutorialPause; }

    // The current action as the sequence runners read it (the character actions fill these in):
    // whether the hero has one, running or queued, and its remaining seconds (0 without one).
    virtual bool hasCurrentAction() const { return false; }
    virtual float actionTimeLeft() const { return 0.0f; }

    // Skins and levels
    OwnedSkins& ownedSkins() { return *m_ownedSkins; }
    const OwnedSkins& ownedSkins() const { return *m_ownedSkins; }
    bool hasSkin(const std::string& skinId) const { return m_ownedSkins->contains(skinId); }
    const std::set<std::string>& ownedSkinIds() const { return m_ownedSkins->owned(); }
    // Owned skins beyond the first (0 when none).
    int32_t extraSkinCount() const;
    // The hero owns the default skin of its record (false without a record).
    bool ownsDefaultSkin() const;
    // The skin of the hero's that unlocks the action; empty when none.
    std::string skinUnlockingAction(const std::string& actionId) const;
    // The text shown in place of the hero's tooltip; empty: none.
    const std::string& customTooltip() const { return m_customTooltip; }
    void setCustomTooltip(const std::string& text) { m_customTooltip = text; }
    bool isActionUnlockedBySkins(const std::string& actionId) const;
    // The owned skin to wear for the action: the one that unlocks it, else (unless required) the
    // one that prefers it; empty when none.
    std::string skinForAction(const CharacterActionInfo& action, bool required) const;
    // Whether an owned skin shortens the action, and by how many seconds (0 without a boost).
    bool hasActionBoost(const CharacterActionInfo& action) const;
    int32_t actionBoostSeconds(const CharacterActionInfo& action) const;
    // Owns the skin (another hero's changes nothing), reports "unlockSkin" and "unlockSkinFinish"
    // and tells the player's roster.
    void unlockSkin(const CharacterSkinInfo& skin);
    // unlockSkin, back to idle, and wears the skin when it was new.
    void unlockAndWearSkin(const CharacterSkinInfo& skin);
    // Gives up an owned skin; false when it is not owned.
    bool revokeSkin(const std::string& skinId);
    // Wears the skin of the id (nothing for an empty or unknown id or the skin already worn):
    // tells the hero's sprite, reports "equipSkin" and applies the skin to the actor.
    void wearSkin(const std::string& skinId);
    // Wears the owned skin after the worn one, wrapping; nothing with fewer than two.
    void wearNextSkin();
    // The action skin worn over the hero's own. False for an empty or unknown id, or an unowned
    // one when mustOwn; "equipSkin" is reported unless silent.
    bool equipActionSkin(const std::string& skinId, bool mustOwn, bool silent);
    void clearActionSkin();
    // The skin the battle choice names, else the battle skin, as the action skin.
    void equipBattleSkin(const BattleChoice& choice);
    // The hero's skins from a level at most its own (empty without a level record).
    std::vector<const CharacterSkinInfo*> skinsForLevel() const;
    float actionMenuElevationOffset() const;
    // The battle skin: the owned skin whose battle stats have the smallest "priority" (the first
    // of equals), else the worn skin; battleStats are that skin's, else the record's.
    const CharacterSkinInfo* currentSkin() const override;
    const BattleStatsInfo* battleStats() const override;
    // The hero in battle: its skin, its record's stats and perks, its level's attack priority
    // (the record's without a level).
    BattleChoice battleInfo() const override;

    // The record of the hero's current level (shared with the level sets); null without one.
    const CharacterLevel* levelInfo() const;
    const CharacterLevelProgress* levelProgress() const { return m_levelProgress.get(); }
    // Pays for the next level (when it has a price) and takes it; done(false) at the top, before
    // the next level opens, or when the purchase fails.
    void tryLevelup(std::function<void(bool)> done);
    // One level up, with its note, events and sound; nothing at the top or before it opens.
    void levelUp();
    // Puts the hero at the record's level (null: no level record), without granting skins.
    void setLevelInfo(std::shared_ptr<const CharacterLevel> level);
    // A level record at the level; the default skin of that level becomes owned, and worn when
    // that added it or nothing is worn.
    void restoreLevel(int32_t level);
    // A new level record at the first level of the hero's level set; nothing without a set.
    void startFreshLevel();
    // What the hero is worth in regular currency: its level, its owned skins and the regular
    // currency its bribe took.
    int64_t coinsWorth();
    const std::shared_ptr<CharacterSequenceRunner>& bribeSequenceRunner() const { return m_bribeSequenceRunner; }

    // JSON is not a hero's format: both are fatal.
    void applyJson(const JsonMap& values) override;
    JsonMap toJson() const override;
    // Owned skins, combat lock and level (0 without a level record) after the actor's values.
    void saveValues(KestrinMessages::Entity* msg) const override;
    void loadValues(const KestrinMessages::Entity& msg) override;

private:
    // The running action on the campus: its clock, its end when the time is up, the
    // coordinator's next step while idle; idle without one, the way out of its building.
    void stepAction(double dt);
    void subscribeBribeNotes();
    void onBribeObjectiveSatisfied();
    // What a bought bribe requirement grants, by its bribe type.
    void grantBribeRequirement(const Objective& objective);
    // A bought bribe: buildings asked for are given, gathered materials taken; then the buyout.
    void settleBoughtBribe();
    ZOTrackingInfo bribeTracking(const std::string& name, const std::string& objectiveId) const;
    // The regular currency the bribe's met (or all, without progress) currency requirements ask.
    int64_t bribeCoinsWorth();
    // Sets the worn skin; a change is posted for the hero's sprite.
    void changeWornSkin(const CharacterSkinInfo* skin);
    // The action-to-unlocking-skin map and the not-owned set from the hero's skins.
    void indexSkins();
    // "skinAvailable" for each of the hero's skins that opens at the level.
    void trackSkinsAtLevel(int32_t level);

    Lifetime m_lifetime;
    const CharacterInfo* m_characterInfo = nullptr;
    double m_tooltipCountdown = 0.0;
    std::string m_customTooltip;
    std::unique_ptr<CharacterLevelProgress> m_levelProgress;
    std::string m_pendingGoalId;
    int32_t m_questIntrosPlayed = 0;
    bool m_selected = false;
    bool m_combatLocked = false;
    std::unique_ptr<OwnedSkins> m_ownedSkins;
    std::map<std::string, std::string> m_actionUnlockingSkins;
    bool m_interactive = true;
    int32_t m_cachedUnlockState = 0;
    std::shared_ptr<CharacterSequenceRunner> m_bribeSequenceRunner;
    bool m_tutorialPause = false;
    bool m_premium = false;
    bool m_justUnlocked = false;
    bool m_tapped = false;
};

}  // namespace Vrn
