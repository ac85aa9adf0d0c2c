#pragma once
// The parsed JSON document of a text 3D bundle (private to the bundle loader).

#include <rapidjson/document.h>

#include "3d/Bundle3D.h"

namespace sg {

struct Bundle3D::Json {
    rapidjson::Document document;
};

}  // namespace sg
