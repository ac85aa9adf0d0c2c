#pragma once
// The marker of one formation position on the arena's ground: up to four models (occupancy,
// active, targeted, healing) that show the position's state. Owns its models; the play area owns
// the marker.

#include <cstdint>
#include <string>

#include "2d/Node.h"
#include "combat/CombatArenaPlayArea.h"
#include "common/scene_ptr.h"

namespace Vrn {
class Model3D;
}

namespace Vrn::Combat {

class FormationInfo;

class ArenaPlayArea::GridMarker : public sg::Node {
public:
    // A retained marker with the formation record's models.
    static scene_ptr<GridMarker> create(int64_t uid, bool occupied, const FormationInfo& formation);
    ~GridMarker() override;

    // Loads and attaches the models; every descendant cascades its opacity.
    void init(const FormationInfo& formation);
    // A hidden, transparent model of that configuration, or none for an empty name.
    static scene_ptr<Model3D> createModel(const std::string& name);

    // State.
    int64_t uid() const { return m_uid; }
    bool isOccupied() const { return m_occupied; }
    Model3D* occupancyModel() const { return m_occupancyModel.get(); }
    Model3D* activeModel() const { return m_activeModel.get(); }
    Model3D* targetedModel() const { return m_targetedModel.get(); }
    Model3D* healingModel() const { return m_healingModel.get(); }

private:
    GridMarker(int64_t uid, bool occupied);

    int64_t m_uid = 0;
    bool m_occupied = false;
    scene_ptr<Model3D> m_occupancyModel;
    scene_ptr<Model3D> m_activeModel;
    scene_ptr<Model3D> m_targetedModel;
    scene_ptr<Model3D> m_healingModel;
};

}  // namespace Vrn::Combat
