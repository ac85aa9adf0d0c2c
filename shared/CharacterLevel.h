#pragma once
// One level of a character level set (table "CharacterLevel", grouped by "levelSetId"). First
// form: the level number that screens show; the level's requirements and rewards join with the
// characters' level code.

#include <cstdint>

namespace Vrn {

struct CharacterLevel {
    int32_t level = 1;
};

}  // namespace Vrn
