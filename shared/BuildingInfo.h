#pragma once
// The configuration record of one building level: its cost and construction time, the level it
// upgrades to and its progression gate, the animation sequences it plays, the screens and
// cameras of a tap, its facades, and the places characters use inside it (action slots and
// locators, read from the "locators" of its 3D model's configuration). Made and cached by the
// placeable table for building classes; immutable once read; buildings read the fields directly.

#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "BuildingActionSlot.h"
#include "Locator.h"
#include "PlaceableInfo.h"
#include "ProgressionGateInfoFactory.h"
#include "core/LazyObject.h"
#include "math/Vec2.h"
#include "math/Vec3.h"

namespace Vrn {

class Price;
struct Facade;

class BuildingInfo : public PlaceableInfo {
public:
    BuildingInfo();
    ~BuildingInfo() override;

    // Reading: the placeable keys, then the building's own and the model's locators. Fatal for an
    // illegally named slot, a perimeter point without a name and a "direction" of the wrong size.
    void initFromJson(const JsonMap& json) override;

    // Levels
    // The record of the next level; null for the last level or an id that is no building record.
    BuildingInfo* nextLevelInfo() const;
    // This id, then each next level's id in turn.
    std::vector<std::string> upgradeChain() const;
    // The placeable table's lineage of this id (empty when it has none).
    std::vector<std::string> upgradeLineage() const;

    // Progression gate
    bool hasProgressionGate() const { return m_hasProgressionGate; }
    // Fatal when the record names no gate.
    ProgressionGateInfo* getProgresionGateInfo();

    // Unlocking (each takes null): the local player's level reaches "unlockedAtLevel"; the
    // "upgradeLockPredicate" is empty, true or cannot be evaluated; both.
    static bool isUnlockedByLevel(const BuildingInfo* info);
    static bool isUnlockedByPredicate(const BuildingInfo* info);
    static bool isUnlocked(const BuildingInfo* info);

    sg::Vec2 m_defaultPlacement{0.0f, 0.0f};
    int32_t m_constructionTime = 0;
    const Price* m_price = nullptr;
    bool m_isPremium = false;
    bool m_hasProgressionGate = false;
    LazyObject<ProgressionGateInfoFactory> m_progressionGate;
    std::string m_upgrade;
    bool m_isUpgrade = false;
    std::string m_baseId;
    std::string m_levelSuffix;
    std::string m_staticTexture;
    std::string m_upgradeTimeMap;
    std::string m_action;
    std::string m_actionParam;
    std::vector<std::pair<std::string, std::string>> m_infoOverrides;  // (modal id, predicate)
    sg::Vec3 m_hitboxScale{1.0f, 1.0f, 1.0f};
    sg::Vec3 m_actionCameraOffset{0.0f, 0.0f, 0.0f};
    float m_actionCameraZoomOut = 0.0f;
    sg::Vec3 m_focusCameraOffset{0.0f, 0.0f, 0.0f};
    float m_focusCameraZoomOut = 0.0f;
    bool m_poofBuildingReveal = true;
    bool m_showInFog = true;
    bool m_hasEnter = false;
    bool m_hasExit = false;
    bool m_hasElevator = false;
    bool m_hasElevatorQueue = false;
    bool m_allowBuildingPathfinding = false;
    // Perimeter points and the named locators ("enter", "exit", "elevator", "elevatorQueue").
    std::map<std::string, Locator> m_locators;
    // Every action-slot locator by its full name.
    std::map<std::string, Locator> m_slotLocators;
    std::vector<std::string> m_perimeterEdgePoints;
    std::map<std::string, std::string> m_inActionShaders;  // mesh id → material
    std::string m_entryDoorOpenAnim;
    std::string m_entryDoorCloseAnim;
    std::string m_exitDoorOpenAnim;
    std::string m_exitDoorCloseAnim;
    // Always of equal length; an empty predicate allows its sequence.
    std::vector<std::string> m_idleSequences;
    std::vector<std::string> m_idleSequencesPredicates;
    std::set<std::string> m_idleSequencesMessages;
    std::vector<std::string> m_idleNonPersistentSequences;
    std::string m_tapSequence;
    // Slot groups in reading order; a character's slot is an index into this list.
    std::vector<BuildingActionSlot> m_actionSlots;
    std::set<std::string> m_scriptedTooltipMessages;
    std::vector<std::pair<std::string, std::string>> m_conditionalScriptedViews;  // (predicate, view id)
    std::vector<std::shared_ptr<Facade>> m_facades;
    std::string m_openedReward;
    bool m_shouldFadeNearCamera = true;
    bool m_showSmokeAnim = true;
    bool m_showBuiltModal = true;
    bool m_showUpgradeModal = true;

private:
    void readLocators();
    void readActionSlots(const Bson::View& locators);
    void readPerimeterPoints(const Bson::View& locators);
    void readNamedLocators(const Bson::View& locators);
};

}  // namespace Vrn
