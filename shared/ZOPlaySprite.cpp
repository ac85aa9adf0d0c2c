#include "ZOPlaySprite.h"

#include "ModelCutouts.h"
#include "3d/Mesh.h"
#include "core/GameInterface.h"

namespace Vrn {
namespace {

bool insidePlayArea()
{
    return GameInterface::hasInstance() && GameInterface::getInstance().hasPlayArea();
}

}  // namespace

ZOPlaySprite::~ZOPlaySprite() = default;

void ZOPlaySprite::forEachSprite(sg::Node* node, const std::function<void(sg::Sprite3D*)>& visit)
{
    if (auto* sprite = dynamic_cast<sg::Sprite3D*>(node)) visit(sprite);
    for (sg::Node* child : node->getChildNodesConst()) forEachSprite(child, visit);
}

void ZOPlaySprite::setModelOpacity(float opacity, bool force)
{
    if (opacity == modelOpacity() && !force) return;
    PlaySprite::setModelOpacity(opacity, force);
}

void ZOPlaySprite::applyMaterials()
{
    PlaySprite::applyMaterials();
    if (!insidePlayArea()) return;
    forEachSprite(this, [](sg::Sprite3D* sprite) { sprite->setDepthTestMode(sg::DepthModeAuto, false); });
    setModelOpacity(1.0f, true);
    forEachSprite(this, [](sg::Sprite3D* sprite) { sprite->setDepthWriteMode(sg::DepthModeOn, false); });
}

bool ZOPlaySprite::fadesNearCamera()
{
    return false;
}

void ZOPlaySprite::onPropLoaded(Model3D* prop, Model3DDownloadResult result)
{
    if (!getParentNode()) return;
    setUpFloorCutout(prop);
    PlaySprite::onPropLoaded(prop, result);
}

void ZOPlaySprite::updateRotation()
{
    const bool odd = getEntity()->getRotationIndex() % 2 != 0;
    setRotation3D(sg::Vec3(0.0f, odd ? -135.0f : -45.0f, 0.0f));
}

}  // namespace Vrn
