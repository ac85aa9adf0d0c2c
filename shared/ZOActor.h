#pragma once
// The game's animated character in a play space: a 3D actor with its configuration record, its
// skin (and an override skin), a base behaviour playing the skin's idle animation, and a stack of
// sequence runners over its idle sequence. It owns its prepared runners and the stack, and shares
// its record with the record table, so the record outlives a reload while the actor lives.

#include <cstdint>
#include <list>
#include <memory>
#include <string>

#include "deco/Actor3D.h"

namespace Vrn {

class CharacterSequenceRunner;
class CharacterSkinInfo;
class ZOActorInfo;

class ZOActor : public Actor3D {
public:
    using RunnerPtr = std::shared_ptr<CharacterSequenceRunner>;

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
    void startIdleSequence();
    const std::list<RunnerPtr>& sequenceStack() const { return m_sequenceStack; }
    // The prepared runners of the record's sequences (empty when not configured).
    const RunnerPtr& idleSequence() const { return m_idleSequence; }
    const RunnerPtr& runSequence() const { return m_runSequence; }
    const RunnerPtr& runInBuildingSequence() const { return m_runInBuildingSequence; }
    const RunnerPtr& waitSequence() const { return m_waitSequence; }

    // Frame step: the actor's behaviours, then the top runner while the base behaviour is current.
    void passTime(double dt) override;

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

    // Sprite presentation: changes post a note carrying the actor (none when unchanged).
    void setShadowVisible(bool on);
    bool isShadowVisible() const { return m_shadowVisible; }
    void setOutlineFloor(bool on);
    bool outlinesFloor() const { return m_outlineFloor; }
    void postAnimLoopUpdate(int32_t loop);

    // Tooltip placement from the record.
    float getTooltipOffset3DY() const;
    sg::Vec2 getTooltipAnchor2D() const;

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

    // A runner of the sequence on this actor.
    virtual RunnerPtr makeSequenceRunner(const std::string& sequenceId, int behaviorType);

private:
    void installIdleBehavior(const CharacterSkinInfo* skin);
    void resumeTopSequence(const RunnerPtr& previousTop);
    void insertBeforeIdle(const RunnerPtr& runner);

    std::list<RunnerPtr> m_sequenceStack;
    RunnerPtr m_idleSequence;
    RunnerPtr m_runSequence;
    RunnerPtr m_runInBuildingSequence;
    RunnerPtr m_waitSequence;
    bool m_hidden = false;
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
