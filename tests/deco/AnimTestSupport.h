#pragma once
// Shared stage of the animation tests: "Animation3D" records and transition tables loaded from
// JSON text, and synthetic clips built from key lists.

#include <string>
#include <vector>

#include "view/Model3D.h"

namespace sg {
class Animation3D;
class Skeleton3D;
}

namespace animtest {

// Replaces the binary configuration with one document {"Animation3D": records} (records is a
// JSON object of records by name) and reloads the animation factory.
void loadAnimationRecords(const std::string& records);
// Sets the "AnimTransitionInfo" section (a JSON array or object) and reloads the table.
void loadTransitions(const std::string& section);

// A clip of the duration whose curves come from a ".c3t" animation entry's "bones" array
// (keys at normalised times). Autoreleased.
sg::Animation3D* makeClip(float duration, const std::string& bones);
// The text of a ".c3t" file holding one animation of that id, length and bones.
std::string clipFile(const std::string& id, float duration, const std::string& bones);

// How often a content error of this format has been recorded so far.
int contentErrors(const std::string& format);

// A skeleton of root bones with these names. Autoreleased.
sg::Skeleton3D* makeSkeleton(const std::vector<std::string>& boneNames);

// A model that counts as loaded with the skeleton the test gives it (no mesh, no GL).
class RiggedModel : public Vrn::Model3D {
public:
    void rig(sg::Skeleton3D* skeleton);
    // As a finished load does: the new skeleton, then the loaded note.
    void reload(sg::Skeleton3D* skeleton);
};

}  // namespace animtest
