#pragma once
// A character shown in a cut-scene or combat scene without fighting: a game actor with no battle
// stats, buffs or health. It shows its own skin's dialog model and switches animations at once.
// The campus keeps it apart from its other actors.

#include <memory>

#include "ZOActor.h"

namespace Vrn {

class CombatSceneInfo;

class CombatCharacter : public ZOActor {
public:
    // The actor of the character's record, wearing its skin.
    explicit CombatCharacter(std::shared_ptr<ZOActorInfo> info);
    ~CombatCharacter() override;

    // The "dialogModelId" of its own skin (never the override's); fatal without a skin.
    std::string getModelName() const override;
    // Animations switch without the configured transitions.
    int getTransitionMode(Animator* animator) override { return 0; }

    // The combat setup it brings along: none.
    virtual std::shared_ptr<CombatSceneInfo> makeCombatSetup();
};

}  // namespace Vrn
