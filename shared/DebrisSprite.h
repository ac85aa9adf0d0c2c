#pragma once
// The 3D sprite of debris and teaser buildings: a building sprite that shows the debris's
// clearing model while it is cleared, follows the start and end of the clear through the
// debris's notes, takes "jt_all_bind" nodes of a loaded file as skeleton, and drops model loads
// that finish after the clear has ended. The debris is not owned. Main thread only.

#include <string>

#include "BuildingSprite.h"

namespace sg {
struct MaterialDataList;
struct MeshDataList;
struct NodeDataList;
}  // namespace sg

namespace Vrn {

class Debris;

class DebrisSprite : public BuildingSprite {
public:
    // The node name taken as skeleton.
    static constexpr const char* kSkeletonNode = "jt_all_bind";

    // A sprite bound to the debris and added to the parent; autoreleased.
    static DebrisSprite* create(Debris* debris, sg::Node* parent, bool loadFlag);

    ~DebrisSprite() override;

    // A restored clear with its smasher shows the clearing model; else the building's model.
    void loadModel() override;
    bool loadFromFile(const std::string& path, sg::NodeDataList* nodes, sg::MeshDataList* meshes,
                      sg::MaterialDataList* materials) override;
    void afterAsyncLoad(AsyncModelLoad* record) override;
    // Once the clear has ended a cached model is not taken either: the load goes the
    // asynchronous way, where it is dropped.
    bool loadFromCache(const std::string& path) override;

    // Moves the nodes named exactly "jt_all_bind" to the end of the skeleton list, in order.
    static void moveSkeletonNodes(sg::NodeDataList& nodes);

    Debris* getDebris() const { return m_debris; }
    bool clearEnded() const { return m_clearEnded; }

    void onBeganClear();
    void onEndedClear();
    void loadClearingModel();
    void onClearingModelLoaded();

protected:
    explicit DebrisSprite(Debris* debris);

    Debris* m_debris;
    bool m_clearEnded = false;
};

}  // namespace Vrn
