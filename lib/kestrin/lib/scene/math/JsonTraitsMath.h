#pragma once
// Reading the scene engine's vectors and colours from JSON arrays (JsonMap::getOr and friends).

#include "common/JsonMap.h"
#include "math/Color.h"
#include "math/Vec2.h"
#include "math/Vec3.h"
#include "math/Vec4.h"

namespace Vrn {

template <>
struct JsonTraits<sg::Vec2> : JsonVectorTraits<sg::Vec2, 2> {};
template <>
struct JsonTraits<sg::Vec3> : JsonVectorTraits<sg::Vec3, 3> {};
template <>
struct JsonTraits<sg::Vec4> : JsonVectorTraits<sg::Vec4, 4> {};
template <>
struct JsonTraits<sg::Color3B> : JsonColorTraits<sg::Color3B, 3> {};
template <>
struct JsonTraits<sg::Color4B> : JsonColorTraits<sg::Color4B, 4> {};

}  // namespace Vrn
