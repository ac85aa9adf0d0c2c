#pragma once
// The rules of one kind of smart finger (a pointing hint the game shows on its own): how long the
// asking screen waits, how long the kind stays quiet after it was shown, and the conditions that
// must hold. Records of section "SmartFingerRules", keyed by the name of their kind.

#include <cstdint>
#include <string>
#include <vector>

#include "common/JsonMap.h"

namespace Vrn {

// The kinds, fixed by number; 0 is no kind.
using SmartFingerType = int32_t;

namespace SmartFingerKinds {
constexpr SmartFingerType None = 0;
constexpr SmartFingerType PinnedBribe = 1;
constexpr SmartFingerType BribeStepComplete = 2;
constexpr SmartFingerType PinnedOrderPromptObj = 3;
constexpr SmartFingerType CrateAvailable = 4;
constexpr SmartFingerType CharacterShortcut = 5;
constexpr SmartFingerType HighlightAction = 6;
constexpr SmartFingerType StartActionPromptObj = 7;
constexpr SmartFingerType LastObjComplete = 8;
constexpr SmartFingerType OpenGame = 9;

// The kind named exactly so (case-sensitive), else None.
SmartFingerType fromName(const std::string& name);
// The name of a kind 1 to 9; empty for any other value.
const std::string& nameOf(SmartFingerType type);
}  // namespace SmartFingerKinds

struct SmartFingerRules {
    std::string m_id;
    SmartFingerType m_type = SmartFingerKinds::None;
    std::string m_fingerInfoId;
    float m_delay = 0.0f;
    float m_rateLimit = 0.0f;
    bool m_validInTutorial = true;
    int32_t m_proceduralCap = 2147483647;
    std::vector<std::string> m_characterBribes;
    std::vector<std::string> m_validTutorialSteps;
    std::vector<std::string> m_validUIOverlap;
    std::string m_predicate;

    // Reads the record's object; an unknown kind name is a content error and the record is kept.
    void readConfig(const JsonMap& config);
    void initFromJson(const JsonMap& config) { readConfig(config); }
};

}  // namespace Vrn
