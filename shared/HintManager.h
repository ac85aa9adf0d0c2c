#pragma once
// The hint manager: where can the player get what it lacks. One process-wide object; every list
// operation reads the local player's current campus and the configuration and returns a new list
// of shared hints (the first being the best). getHintsForLoot is the single entry by hint type:
// configured overrides first, else the builder of the type. The entries store their
// direct-to-action flag, which the character and action builders read while a list is built.
//
// The operations live in several files: the lookup, overrides and order here (HintManager.cpp),
// character and action targets (HintTargets.cpp), the lists of characters, actions, skins and
// buildings (HintManagerLists.cpp), materials (HintManagerMaterials.cpp), enemies,
// investigations and heroes (HintManagerEnemies.cpp), currencies (HintManagerCurrency.cpp).

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "Hint.h"
#include "HintType.h"

namespace Vrn {

class Campus;
class Character;
class CharacterActionHint;
class CharacterActionInfo;
class CharacterHint;
class ZOPlaceable;

class HintManager {
public:
    static HintManager& instance();

    // The flag the last entry stored (read by the target rules).
    bool directToAction() const { return m_directToAction; }
    void setDirectToAction(bool directToAction) { m_directToAction = directToAction; }

    // Lookup by type: stores the flag, asks the overrides (for "hintCurrency" "event" during an
    // event the key is the event id + "Currency"), else the first builder whose type matches,
    // with the caller's id. A type matching no name gives an empty list.
    HintList getHintsForLoot(const HintType& type, const std::string& id, bool directToAction);
    // The hints the overrides configured for the key give for the type; empty when none applies.
    HintList overrideHints(const std::string& key, const HintType& type);

    // Typed entries: store the flag (false where there is none), overrides first, else the list.
    HintList hintsForMaterialOrOverride(const std::string& materialId, bool directToAction);
    HintList hintsForClearingDebrisOrOverride(const std::string& debrisId, const std::string& secondId);
    HintList hintsForActionOrOverride(const std::string& actionId, bool viaCharacter, const Character* character,
                                      const Character* partner, bool directToAction);
    HintList hintsForCharacterOrOverride(const std::string& characterId, bool directToAction, bool asModal);

    // Characters, actions, skins and buildings.
    HintList hintsForCharacter(const std::string& characterId, bool asModal);
    HintList hintsForAction(const std::string& actionId, bool viaCharacter, const Character* character,
                            const Character* partner);
    HintList hintsForActionGroup(const std::string& groupId);
    HintList hintsForSkin(const std::string& skinId);
    // Item kinds of box contents: 0 material, 1 currency, 3 building, 4 skin, 5 hero.
    void appendGachaHints(HintList& hints, const std::string& itemId, int32_t itemKind);
    HintList hintsForBuilding(const std::string& placeableId);
    HintList hintsForTeaserBuilding(const std::string& placeableId);
    HintList hintsForClearingDebris(const std::string& debrisId, const std::string& secondId);
    HintList hintsForRelicBuildings(const std::vector<std::string>& placeableIds);
    HintList hintsForBasicRelic(const std::string& spawnerId);
    HintList hintsForGuardedRelic(const std::string& spawnerId);
    HintList hintsForRelic(const std::string& spawnerId);
    std::shared_ptr<Hint> makeHangoutHint(const CharacterActionInfo& hangout);

    // Materials and currencies.
    HintList hintsForMaterial(const std::string& materialId);
    HintList hintsForCurrency(const std::string& currencyId);

    // Enemies, investigations and heroes.
    HintList hintsForSquatter(const std::string& squatterId);
    HintList hintsForSquatterGroup(const std::string& groupId);
    HintList hintsForLatcher(const std::string& latcherId);
    HintList hintsForBoss(const std::string& entityId);
    HintList hintsForBossGoonSquatter(const std::string& entityId);
    HintList hintsForInvestigation(const std::string& investigationId);
    std::vector<ZOPlaceable*> investigationBuildings(Campus& campus);
    HintList hintsForProgressionCombatant(const std::string& heroId, int32_t tier);
    // Leaves the flag as it is.
    HintList hintsForProgressionCombatantLevels(const std::string& heroId, int32_t first, int32_t last);
    static std::string progressionLootKey(const std::string& heroId, char separator, int32_t tier);

    // Character and action targets: fill the go fields of a hint from the live campus.
    void resolveCharacterTarget(CharacterHint& hint, Campus& campus, const std::string& characterId, int32_t priority,
                                const std::string& actionId);
    void resolveActionTarget(CharacterActionHint& hint, Campus& campus, const CharacterActionInfo& action,
                             bool skipHidden);
    // Applies the level rule (the character is below the action's required level); true when it
    // did.
    bool checkCharacterLevel(CharacterActionHint& hint, const Character* character, const CharacterActionInfo& action);

    // Order and go buttons.
    // Action lists: lower priority first; for equal priorities an action hint whose character
    // stands on the current campus first.
    static bool compareHints(const std::shared_ptr<Hint>& a, const std::shared_ptr<Hint>& b);
    // The character of the hint's character id on the local player's current campus, or null.
    static std::shared_ptr<Character> findHintCharacter(const Hint& hint);
    // Purchase and upgrade targets keep their go button only when listed in "GoButtonOverride"
    // (an absent section reads as empty).
    static bool isGoButtonAllowed(const std::string& id);

private:
    HintManager() = default;

    bool m_directToAction = false;
};

}  // namespace Vrn
