#pragma once
// What a cut-scene plays on: a space that spawns actors for the cut-scene, lists the actors
// outside it, finds a building by id and removes the cut-scene's actors again. The interface
// keeps the cut-scene actors; the campus and the combat space implement it.

#include <memory>
#include <string>
#include <vector>

namespace Vrn {

class Building;
class ZOActor;

class CutSceneInterface {
public:
    virtual ~CutSceneInterface() = default;

    // The space's side.
    virtual std::shared_ptr<ZOActor> spawnCutSceneActor(const std::string& characterId) = 0;
    virtual std::vector<std::shared_ptr<ZOActor>> actorsOutsideCutScene() = 0;
    virtual Building* firstBuildingWithId(const std::string& configId) = 0;
    virtual void removeCutSceneActors() = 0;

    // The cut-scene actors, in spawn order; the first with the id, or empty.
    const std::vector<std::shared_ptr<ZOActor>>& cutSceneActors() const { return m_cutSceneActors; }
    std::shared_ptr<ZOActor> findCutSceneActor(const std::string& id) const;

protected:
    std::vector<std::shared_ptr<ZOActor>> m_cutSceneActors;
};

}  // namespace Vrn
