#pragma once
// The 3D sprite of a campus building: a game play sprite bound to one building that shows the
// scaffold while the building is built or upgraded and its own model once built, swaps the
// materials of chosen meshes while characters are inside, keeps the door glow, floor cut-out,
// polygon offsets and hit boxes right, lowers the building's sequence actors with its fades,
// plays the building's keyed animations from the building's notes and covers openings, upgrades
// and removals with a smoke puff. It owns the saved program states of the swapped meshes, its
// share of the building animators and, for the time of a model swap, the skeleton it replaced;
// the building is not owned. Main thread only.

#include <functional>
#include <map>
#include <memory>
#include <string>

#include "ZOPlaySprite.h"
#include "common/scene_ptr.h"
#include "math/Vec3.h"

namespace sg {
class GLProgramState;
class Skeleton3D;
struct AABB;
}  // namespace sg

namespace Vrn {

class Building;
struct BuildingOpenedNote;

class BuildingSprite : public ZOPlaySprite {
public:
    // Names the sprite uses.
    static constexpr const char* kScaffoldModel = "b_Construction_skin_L1";
    static constexpr const char* kScaffoldMesh = "ConstructionBuilding_buildingMesh1";
    static constexpr const char* kConstructionSequence = "constructionSequence";
    // Footprint tiles per scaffold scale unit; seconds of the construction jump.
    static constexpr float kTilesPerScaffoldUnit = 3.5f;
    static constexpr float kConstructionJump = 30.0f;

    // A sprite bound to the building and added to the parent; autoreleased.
    static BuildingSprite* create(Building* building, sg::Node* parent, bool loadFlag);

    ~BuildingSprite() override;

    // Model by state.
    // Posts the culling note (true), then the scaffold (advanced when ready to finish) or the
    // building's own model at scale 1.
    void loadModel() override;
    // Posts the culling note (false), then the play sprite's unload.
    void unloadModel() override;
    void showConstructionModel();
    void advanceConstructionSequence();

    // Materials and appearance.
    // The game sprite's materials, cut-outs, in-action materials while occupied, door glow off
    // without visitors, polygon offsets and, on the scaffold, its look.
    void applyMaterials() override;
    void useActionShaders();
    void resetActionShaders();
    // The game sprite's opacity, then the building's sequence actors lowered to it.
    void setModelOpacity(float opacity, bool force) override;
    bool fadesNearCamera() override;
    // Draws only while a camera views it.
    void draw(sg::Renderer* renderer, const sg::Mat4& transform, uint32_t flags) override;
    // Loads in view, inside a district, or once the player passed the milestone tutorials.
    bool canLoad() override;
    // The model's boxes, scaled by the building's "hitboxScale" about their floor centre.
    bool updateCulling(sg::AABB& out, sg::AABB& localOut, const sg::Mat4& transform,
                       const std::vector<std::string>& excludedMeshNames, const sg::Vec3& growth) override;
    // The touch box of the level when it has one; else the model's boxes scaled as above.
    void transformedBounds(const sg::Mat4& transform) override;
    // The level's textures, then the program of each in-action material, by mesh id.
    std::vector<std::string> neededTextureNames() override;
    // The play sprite's animators, then the building animators.
    std::vector<std::weak_ptr<Animator>> getAnimators() override;

    // Building animations (the building's notes).
    void onPlayBuildingAnim(const std::string& key, const std::string& jointPrefix);
    void onPauseBuildingAnim(const std::string& key);
    void onStopBuildingAnim(const std::string& key, bool reset);
    void onStopAllBuildingAnims();

    // Smoke: covers the building; the callback runs when the sphere's animation ends (at once
    // when the building shows no smoke), never after the sprite is gone.
    void doSmokeAnimation(std::function<void()> callback);

    // State.
    Building* getBuilding() const { return m_building; }
    const std::map<std::string, std::shared_ptr<Animator>>& buildingAnimators() const { return m_buildingAnimators; }
    bool hasSavedProgramStates() const { return !m_savedProgramStates.empty(); }
    // The skeleton a model swap replaced, held until the new model has loaded.
    sg::Skeleton3D* retiredSkeleton() const { return m_retiredSkeleton.get(); }

    // Pure rules.
    // The box scaled by (sx, sy, sz) about its floor centre; (1, 1, 1) leaves it as it is.
    static void scaleAboutFloor(sg::AABB& box, const sg::Vec3& scale);

    // Binding: the play sprite's, the entity rotation, then the building's animation notes again.
    void initWithEntity(TiledEntity* entity, sg::Node* parent, bool overlaysHidden, bool runOverlaysHook) override;
    // The load's work, then the skeleton of a model swap is let go.
    void onMeshesLoaded() override;

protected:
    explicit BuildingSprite(Building* building);

    // Note handlers.
    void subscribeNotes();
    void onBuildingStarted();
    void onBuildingOpened(const BuildingOpenedNote& note);
    void onBuildingRemoved(bool smoke);
    void onBuildingUpgradeFinished();
    void onUpdateDoorGlowVisibility(bool visible);
    // The model swap of an opening.
    void swapModel();
    void applyConstructionLook();

    std::map<std::string, scene_ptr<sg::GLProgramState>> m_savedProgramStates;
    std::map<std::string, std::shared_ptr<Animator>> m_buildingAnimators;
    Building* m_building;
    scene_ptr<sg::Skeleton3D> m_retiredSkeleton;
};

}  // namespace Vrn
