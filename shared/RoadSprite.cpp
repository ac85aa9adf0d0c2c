#include "RoadSprite.h"

#include <new>

#include "3d/Mesh.h"
#include "Road.h"

namespace Vrn {
namespace {

constexpr float kRoadOrder = -100.0f;
constexpr float kRoadPolygonOffset = 2.0f;
// The one road that starts hidden.
const char* const kHiddenRoadId = "plateCrest";

}  // namespace

RoadSprite* RoadSprite::create(Road* road, sg::Node* parent, bool loadFlag)
{
    auto* sprite = new (std::nothrow) RoadSprite();
    if (!sprite) return nullptr;
    sprite->autorelease();
    sprite->initWithEntity(road, parent, loadFlag, true);
    if (road->getId() == kHiddenRoadId) sprite->setVisible(false);
    return sprite;
}

RoadSprite::~RoadSprite() = default;

void RoadSprite::updateLod() {}

void RoadSprite::applyMaterials()
{
    ZOPlaySprite::applyMaterials();
    forEachSprite(this, [](sg::Sprite3D* sprite) { sprite->setDepthTestMode(sg::DepthModeOff, false); });
    setGlobalOrder(kRoadOrder);
    forEachSprite(this, [](sg::Sprite3D* sprite) {
        for (sg::Mesh* mesh : sprite->getMeshes())
            mesh->getMeshCommand().setPolygonOffset(kRoadPolygonOffset, kRoadPolygonOffset);
    });
}

bool RoadSprite::computeInView()
{
    return true;
}

}  // namespace Vrn
