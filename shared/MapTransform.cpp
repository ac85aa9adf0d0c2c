#include "MapTransform.h"

#include "2d/Node.h"
#include "common/JsonMap.h"
#include "math/JsonTraitsMath.h"

namespace Vrn {

MapTransform MapTransform::fromJson(const JsonMap& map)
{
    MapTransform transform;
    transform.translation = map.getOr<sg::Vec3>("translation", transform.translation);
    transform.rotation = map.getOr<sg::Vec3>("rotation", transform.rotation);
    transform.scale = map.getOr<sg::Vec3>("scale", transform.scale);
    return transform;
}

void MapTransform::applyTo(sg::Node& node) const
{
    node.setPosition3D(translation);
    node.setRotation3D(rotation);
    node.setScaleXY(scale.x, scale.y);
    node.setDepthScale(scale.z);
}

}  // namespace Vrn
