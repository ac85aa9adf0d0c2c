#pragma once
// The class names of campus actors, as character records give them under "class" (or
// "className"). The record table and the character factory both dispatch on these, in this order.

namespace Vrn::CharacterClass {

inline constexpr const char* kZOActor = "ZOActor";
inline constexpr const char* kCharacter = "Character";
inline constexpr const char* kVisitingCharacter = "VisitingCharacter";
inline constexpr const char* kSquatter = "Squatter";
inline constexpr const char* kBossCharacter = "BossCharacter";
inline constexpr const char* kGoonCharacter = "GoonCharacter";
inline constexpr const char* kGoonSquatter = "GoonSquatter";
inline constexpr const char* kGuardGoonSquatter = "GuardGoonSquatter";
inline constexpr const char* kBossGoonSquatter = "BossGoonSquatter";
inline constexpr const char* kStreakBossGoonSquatter = "StreakBossGoonSquatter";
inline constexpr const char* kDecoCharacter = "DecoCharacter";
inline constexpr const char* kHiddenBoss = "HiddenBoss";
inline constexpr const char* kHiddenBFF = "HiddenBFF";
inline constexpr const char* kGuardSquatter = "GuardSquatter";
inline constexpr const char* kSupportCharacter = "SupportCharacter";

}  // namespace Vrn::CharacterClass
