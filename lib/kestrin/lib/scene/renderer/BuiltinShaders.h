#pragma once
// Sources of the built-in shader stages.

namespace sg::BuiltinShaders {

// Vertex stages V1..V12 and fragment stages F1..F17 (index 0 unused).
extern const char* const kVertex[13];
extern const char* const kFragment[18];

}  // namespace sg::BuiltinShaders
