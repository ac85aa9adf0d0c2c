#include "CutSceneInterface.h"

#include "ZOActor.h"

namespace Vrn {

std::shared_ptr<ZOActor> CutSceneInterface::findCutSceneActor(const std::string& id) const
{
    for (const auto& actor : m_cutSceneActors)
        if (actor && actor->getId() == id) return actor;
    return {};
}

}  // namespace Vrn
