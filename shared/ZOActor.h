#pragma once
// The game's animated character in a play space: a 3D actor with its configuration record, its
// skin (and an override skin), a base behaviour playing the skin's idle animation, and a stack of
// sequence runners over its idle sequence. It follows itself with the camera on request, walks to
// tiles through its campus, and anchors its tooltip. It owns its prepared runners, the stack and
// its lifetime token (its note subscriptions end with it), and shares its record with the record
// table, so the record outlives a reload while the actor lives.

#include <cstdint>
#include <functional>
#include <list>
#include <memory>
#include <string>

#include "common/Lifetime.h"
#include "deco/Actor3D.h"

namespace Vrn {

class Campus;
class CharacterSequenceRunner;
class CharacterSkinInfo;
class Player;
class ZOActorInfo;

class ZOActor : public Actor3D {
public:
    using RunnerPtr = std::shared_ptr<CharacterSequenceRunner>;

    // What walking asks of the campus: its sequence coordinator queues the walks, and it keeps
    // the set of destination tiles that actors have claimed. The campus registers one for the
    // process; an actor outside a campus is the implementation's to refuse.
    class CampusWalks {
    public:
        virtual ~CampusWalks() = default;
        // A walk to the target with the animation; on arrival the callback runs, or, without
        // one, the actor turns to the facing.
        virtual void insertMoveSequence(ZOActor& actor, const std::string& walkAnimation, const sg::Vec2& target,
                                        const sg::Vec2& facing, bool defer, std::function<void()> onArrival) = 0;
        // A walk to a road point near the actor (a random tile on a campus without roads).
        virtual void moveActorToRoad(ZOActor& actor, const sg::Vec2& facing) = 0;
        // The claimed destination tiles (each coordinate truncated).
        virtual void claimTile(ZOActor& actor, const sg::Vec2& tile) = 0;
        virtual void releaseTile(ZOActor& actor, const sg::Vec2& tile) = 0;
    };
    // Not owned; null unregisters. Walks asked for while none is registered are logged and dropped.
    static void setCampusWalks(CampusWalks* walks);

    // With loadSkins the actor takes the first of its hero's skins, else "varnokSkin" when the
    // record ignores the model, else its "defaultSkinId"; fatal when it has none of these.
    ZOActor(std::shared_ptr<ZOActorInfo> info, const std::string& id, bool loadSkins);
    explicit ZOActor(std::shared_ptr<ZOActorInfo> info);
    ~ZOActor() override;

    // Record and skins. The override wins in getSkin while one is set.
    ZOActorInfo* getInfo() const { return m_info.get(); }
    void setInfo(std::shared_ptr<ZOActorInfo> info) { m_info = std::move(info); }
    // Both keep the skin table's record alive while worn, across a reload of the table.
    void setSkin(const CharacterSkinInfo* skin);
    void setOverrideSkin(const CharacterSkinInfo* skin);
    const CharacterSkinInfo* getSkin() const { return m_overrideSkin ? m_overrideSkin : m_skin; }
    const CharacterSkinInfo* getBaseSkin() const { return m_skin; }
    // The "modelId" of getSkin; fatal without a skin.
    std::string getModelName() const override;
    const std::string& getKindName() const override;

    // Idle behaviour and sequence: applySkin installs both from the base skin.
    void applySkin();
    virtual void applyIdleBehavior();
    void refreshIdleBehavior();
    void rebuildIdleSequence();

    // The sequence stack: the front runs, the back is the idle sequence.
    RunnerPtr currentSequence() const;
    void pushSequence(const RunnerPtr& runner);
    void insertSequences(const std::list<RunnerPtr>& runners);
    void popSequence();
    void popToIdleSequence();
    void setIdleSequence(const RunnerPtr& runner);
    // Pushes the record's idle runner; nothing without one or while it already stands on the stack.
    void startIdleSequence();
    const std::list<RunnerPtr>& sequenceStack() const { return m_sequenceStack; }
    // The prepared runners of the record's sequences (empty when not configured).
    const RunnerPtr& idleSequence() const { return m_idleSequence; }
    const RunnerPtr& runSequence() const { return m_runSequence; }
    const RunnerPtr& runInBuildingSequence() const { return m_runInBuildingSequence; }
    const RunnerPtr& waitSequence() const { return m_waitSequence; }
    // A runner of the sequence on this actor.
    virtual RunnerPtr makeSequenceRunner(const std::string& sequenceId, int behaviorType);
    // A runner that plays the animation once (then stops) or for ever, its download started.
    virtual RunnerPtr makeSimpleAnimationSequence(const std::string& animation, bool once, int behaviorType);

    // Frame step: a requested end of camera following, the actor's behaviours, the top runner
    // while the base behaviour is current, then this frame's camera request.
    void passTime(double dt) override;

    // Default behaviour and the hooks kinds of actor fill (empty or neutral here).
    // Clears the behaviours and pushes createDefaultBehavior's behaviour, when there is one.
    virtual void installDefaultBehavior();
    virtual std::shared_ptr<Behavior> createDefaultBehavior();
    virtual void refreshBattleModifiers() {}
    // Set-up when a campus takes the actor in (its note subscriptions).
    virtual void onAddedToCampus() {}
    virtual void refreshPerkBuffs() {}
    virtual void onSelectedExtra() {}
    virtual bool isInteractive() const { return true; }
    virtual sg::Vec2 getExtraOffsets() { return sg::Vec2(0, 0); }
    // The owner of the actor's space, or null outside a space.
    virtual Player* getOwnerPlayer();

    // Selection and tooltip. A selection goes ahead only while the local player allows action
    // kind 2 for the actor; the tooltip stands on the actor's tile, above its elevation (the
    // details stay as they were without a record or with the record's tooltip disabled).
    void select() override;
    void tooltipInfo(TooltipDetails& details, bool flag) override;

    // Camera following: a centre request every frame until stopped, or until the frame after a
    // user pan or HUD touch that the local player allows (action kind 6). A start that is not
    // restartable blocks further starts until the next stop.
    void startCameraFollow(const std::string& panName, bool keepZoom, bool restartable, float horizontalRatio,
                           float defaultPanTime, float offsetX, float offsetY);
    void stopCameraFollow();
    bool isFollowingCamera() const { return m_followingCamera; }
    bool isStopFollowRequested() const { return m_stopFollowRequested; }
    virtual float getFollowPanTime() { return m_followPanTime; }
    // The zoom factor of the follow requests on a screen that many virtual points wide: above 1
    // on screens narrower than the "actionZoomNativePoints".
    static float followZoomFactor(float virtualWidth);
    const Lifetime& lifetime() const { return m_lifetime; }

    // Walking on a campus. moveTo walks to the centre of the tile (not when standing there, nor
    // while walking is blocked); setDestination moves the actor's claim to another tile.
    virtual void moveTo(float x, float y);
    void walkToRoad();
    void setDestination(float x, float y);
    const sg::Vec2& getDestination() const { return m_destination; }
    // The actor's space as a campus, or null in any other space.
    Campus* getCampus();

    // Placement: coordinates beyond +-99999.5 or not numbers store (0, 0).
    void setPosition(const sg::Vec2& position) override;
    // A box 1.0 wide in world coordinates, centred on the actor, strict at its edges.
    bool containsPoint(const sg::Vec2& point) const override;

    // Spawn placement and walking permission.
    void applySpawnPlacement();
    void allowMoveTo() { m_moveToAllowed = true; }
    void blockMoveTo() { m_moveToAllowed = false; }
    bool isMoveToAllowed() const { return m_moveToAllowed; }

    // Animation scales of the actor's own model (1 for other models).
    float getAnimationScale(Animator* animator) override;
    float getHeadAnimationScale(Animator* animator) override;
    // The current behaviour when it takes the animator's root motion, else null.
    AnimatorInterface* getAnimatorInterface() override;

    // Sprite presentation: changes post a note carrying the actor (none when unchanged).
    void setShadowVisible(bool on);
    bool isShadowVisible() const { return m_shadowVisible; }
    void setOutlineFloor(bool on);
    bool outlinesFloor() const { return m_outlineFloor; }
    void postAnimLoopUpdate(int32_t loop);

    // Tooltip placement from the record.
    float getTooltipOffset3DY() const;
    sg::Vec2 getTooltipAnchor2D() const;

    // Whether the actor's sprite draws it (cleared while the actor is made invisible).
    bool isVisible() const { return m_visible; }
    void setVisible(bool visible) { m_visible = visible; }

    // Flags kept in the save.
    bool isHidden() const { return m_hidden; }
    void hide();
    void unhide();
    bool isMovementStopped() const { return m_movementStopped; }
    void setMovementStopped(bool stopped) { m_movementStopped = stopped; }

    // Saving: the base skin id, hidden (only while a tutorial step runs), movement stopped and
    // the kept flag; loading restores them and rebuilds the idle behaviour and sequence.
    void saveValues(KestrinMessages::Entity* msg) const override;
    void loadValues(const KestrinMessages::Entity& msg) override;

protected:
    // The hero least form: an actor without a record, wearing what it is given.
    ZOActor(const std::string& kindName, const sg::Vec2& position);

    // The record as the kind's record class; fatal when it is of another class.
    template <class T>
    static T* recordAs(const std::shared_ptr<ZOActorInfo>& info, const char* kind)
    {
        auto* record = dynamic_cast<T*>(info.get());
        if (!record) failWrongRecord(kind);
        return record;
    }
    [[noreturn]] static void failWrongRecord(const char* kind);

private:
    void installIdleBehavior(const CharacterSkinInfo* skin);
    void resumeTopSequence(const RunnerPtr& previousTop);
    void insertBeforeIdle(const RunnerPtr& runner);
    void onUserInterrupt();
    void postCameraRequest(double dt);
    // The local player allows the action kind for this actor.
    bool localPlayerAllows(int kind) const;

    // The key and token of the actor's note subscriptions.
    Lifetime m_lifetime;
    std::list<RunnerPtr> m_sequenceStack;
    RunnerPtr m_idleSequence;
    RunnerPtr m_runSequence;
    RunnerPtr m_runInBuildingSequence;
    RunnerPtr m_waitSequence;
    bool m_hidden = false;
    bool m_visible = true;
    bool m_followingCamera = false;
    bool m_stopFollowRequested = false;
    bool m_followKeepsZoom = false;
    float m_followHorizontalRatio = 0.5f;
    float m_followDuration = 0.0f;
    sg::Vec2 m_followOffset{0.0f, 0.0f};
    bool m_followRestartable = true;
    float m_followPanTime = 0.0f;
    sg::Vec2 m_destination{0.0f, 0.0f};
    bool m_movementStopped = false;
    bool m_reservedFlag = false;
    bool m_moveToAllowed = true;
    bool m_shadowVisible = true;
    bool m_outlineFloor = true;
    std::shared_ptr<ZOActorInfo> m_info;
    const CharacterSkinInfo* m_skin = nullptr;
    const CharacterSkinInfo* m_overrideSkin = nullptr;
    std::shared_ptr<const CharacterSkinInfo> m_skinHold;
    std::shared_ptr<const CharacterSkinInfo> m_overrideSkinHold;
};

}  // namespace Vrn
