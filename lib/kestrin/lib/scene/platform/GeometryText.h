#pragma once
// Points, sizes and rectangles from sprite-sheet text: {x,y} and {{x,y},{w,h}}. Malformed text
// gives the zero value.

#include <string>
#include <vector>

#include "math/Rect.h"
#include "math/Size.h"
#include "math/Vec2.h"

namespace sg {

// The two non-empty pieces inside the first {...}; false (pieces emptied) otherwise.
bool splitPairForm(const std::string& text, std::vector<std::string>& pieces);
Vec2 pointFromString(const std::string& text);
Size sizeFromString(const std::string& text);
Rect rectFromString(const std::string& text);

}  // namespace sg
