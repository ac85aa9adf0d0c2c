#pragma once
// Shared stage of the animation tests: "Animation3D" records and transition tables loaded from
// JSON text, and synthetic clips built from key lists.

#include <string>

namespace sg {
class Animation3D;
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

}  // namespace animtest
