#pragma once
// Where a classic battle is staged: one record of the table "BattleArena" (BattleArenaFactory).
// The environment model whose action slots are the places, the camera locators and animations,
// and the names of the heroes' and villains' places. Immutable once read.

#include <string>
#include <vector>

namespace Vrn {

class JsonMap;

struct BattleArena {
    void initFromJson(const JsonMap& record);

    std::string id;
    std::string envId;  // 3D model configuration holding the action slots
    // Camera locators and animations
    std::string heroCamLoc;
    std::string villainCamLoc;
    std::string heroIntroCam;
    std::string villainIntroCam;
    std::string winCam;
    std::string lossCam;
    // Places; the intro places pair by position with the places.
    std::vector<std::string> heroSlots;
    std::vector<std::string> heroIntroSlots;
    std::vector<std::string> villainSlots;
    std::vector<std::string> villianIntroSlots;
};

}  // namespace Vrn
