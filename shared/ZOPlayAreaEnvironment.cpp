// The campus play area's environment: the playspace's model, its pieces, the district models,
// the sky, the sun plane and the fog.

#include "ZOPlayArea.h"

namespace Vrn {

void ZOPlayArea::buildEnvironment() {}

void ZOPlayArea::addEnvironmentPiece(sg::Node*, const std::string&) {}

void ZOPlayArea::applyFogToEnvironment(sg::Node*) {}

sg::Node* ZOPlayArea::environmentPieces() const
{
    return nullptr;
}

void ZOPlayArea::onGoalStarted(const GoalStartedNote&) {}

void ZOPlayArea::onReloadPlayArea() {}

void ZOPlayArea::onFogCleared(const FogClearedNote&) {}

}  // namespace Vrn
