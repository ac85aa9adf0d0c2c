#pragma once
// Finders of the tutorial overlay: where the running step's finger points (none, one or two
// points) and where a step's highlight target is. A point is a world (screen) position with the
// scene node it belongs to. View nodes are found under the view-controller manager's root layer
// by the end of their name path; characters and placeables in the campus play area of the
// running scene.

#include <optional>
#include <string>
#include <vector>

#include "math/Vec2.h"

namespace sg {
class Node;
}

namespace Vrn {

class JsonMap;
struct TutorialStep;

namespace Find {

struct Point {
    sg::Vec2 position;
    sg::Node* node = nullptr;
};

// The running step of the local player's tutorial, or null.
const TutorialStep* activeStep();

// The step's finger points: none when an intro action shows its own finger; the first two
// arguments of a "showFinger" intro action (none if one is missing); else the target of the
// first tap-like completion trigger that can be found.
std::vector<Point> Finger(const TutorialStep& step);

// A highlight object's target by its first key of "node", "character" and "placeable".
std::optional<Point> Target(const JsonMap& highlight);

// The pieces of Target.
std::optional<Point> viewNode(const std::string& path);
std::optional<Point> character(const std::string& id);
std::optional<Point> placeable(const std::string& id);

}  // namespace Find

}  // namespace Vrn
