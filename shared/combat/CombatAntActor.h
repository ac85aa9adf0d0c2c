#pragma once
// The arena actor that shows one combatant: the combat skin id as its id, the skin's model as its
// name and the combatant's uid. All ant actors share one default actor record and one default
// skin. It never holds a behaviour: its stack of sequence runners (the idle at the bottom, one-shot
// sequences above) moves on by its own frame step and by its animator's animation ends. The
// combatant owns it in a shared pointer.

#include <cstdint>
#include <memory>
#include <string>

#include "ZOActor.h"

namespace Vrn::Combat {

class AntActor : public ZOActor {
public:
    AntActor(const std::string& id, std::string modelName, int64_t uid);
    // The combatants' actor maker (registered with the combatants by the arena space).
    static std::shared_ptr<AntActor> make(const std::string& id, const std::string& modelName, int64_t uid);
    ~AntActor() override;

    // Identity: the id is the combat skin id, the name the skin's model.
    const std::string& getName() const { return m_modelName; }
    std::string getModelName() const override { return m_modelName; }
    int64_t getUid() const { return m_uid; }

    // Idle sequence. setIdleSequence always installs a fresh idle runner (its download started);
    // changeIdleSequence only when the idle plays another sequence, answering whether it did.
    void setIdleSequence(const std::string& sequenceId);
    bool changeIdleSequence(const std::string& sequenceId);

    // Frame step: the actor-level step, then the top runner while it is between animations.
    void passTime(double dt) override;

    // Answers to the animators: the prop named like the animator, else the top runner's animation;
    // the end of an animation on the actor's own animator steps the top runner.
    const std::string& getAnimationState(Animator* animator) override;
    void onAnimationFinished(Animator* animator) override;

    // No behaviours: while there is none, what is given is dropped and the answer is true.
    bool pushBehavior(const BehaviorPtr& behavior) override;
    bool replaceBehavior(const BehaviorPtr& behavior) override;

    // The anchor over the combatant while it lives in the running battle; fatal without an
    // arena space.
    void tooltipInfo(TooltipDetails& details, bool flag) override;

private:
    // Steps the top runner and pops it once finished (the idle stays).
    void stepTopRunner();

    std::string m_modelName;
    int64_t m_uid = 0;
};

}  // namespace Vrn::Combat
