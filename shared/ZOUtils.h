#pragma once
// Free functions that many game features share: saving on demand with the server's verdict,
// configured script predicates and integer expressions, times of day, the start of the server
// day, the game's name mapping and the assets a sequence, an action or a combat script plays,
// the loot that drops can give, and small screen helpers (a popup next to an entity, a centred
// row or column, a pulsing node, level stars). Apart from the pending save requests nothing here
// keeps state.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "common/Lifetime.h"

namespace sg {
class Node;
struct Size;
struct Vec2;
}

namespace Vrn {
class ActionDownloadRequest;
class Actor;
class Building;
class CharActionAnimSequence;
class Character;
class CharacterActionInfo;
class CombatScript;
class LootDrop;
class LootItem;
class Rent;
class RentBuilding;
class Reward;
class TiledEntity;
class ViewController;
}  // namespace Vrn

namespace Vrn::ZOUtils {

// A payout's icon image and amount.
using PayoutSummary = std::pair<std::string, int64_t>;

namespace detail {

// One pending save request: the completion, then the lifetime that owns its note subscription.
struct save_game_helper {
    std::function<void(bool)> completion;
    Lifetime m_lifetime;

    const Lifetime& lifetime() const { return m_lifetime; }
};

// The open requests (stable addresses while they wait).
std::size_t pendingSaveCount();

// What a payout shows (flattened with the owned heroes' adjustment): its first loot item, else
// its first non-zero currency when positive, else its event experience when positive, else its
// regular experience.
PayoutSummary payoutIconAndAmount(const Reward& payout);
// A rent's payout as a bundle: its currencies and its experience, as event experience while the
// rent's event runs. Its drops are not rolled: a roll would spend the player's luck on a look.
Reward rentPayout(const Rent& rent);

// Popup placement in screen points: a is the entity's near ground corner on screen, span the
// step from it to the far corner 200 world units up.
sg::Vec2 popupPosition(const sg::Node& popup, const sg::Vec2& a, const sg::Vec2& span, const sg::Size& screen,
                       bool forceBelow, bool clampHorizontally);

}  // namespace detail

// Saving. The callback runs once, possibly before saveGame returns: false when the engine sent
// nothing; true once the server took this save or, after a failed one, a later save.
void saveGame(std::function<void(bool)> callback);
// As saveGame; with showSpinner a spinner covers the screen until the callback, which runs
// after the spinner is gone.
void saveGame(bool showSpinner, std::function<void(bool)> callback);

// Script expressions. An empty text gives the default without running anything; a failed run
// is logged by the script manager and gives false (predicate) or the default (integer).
bool evaluateLuaPredicate(const std::string& predicate, bool defaultValue);
int64_t evaluateLuaInteger(const std::string& expression, int64_t defaultValue);

// Time. "h:m:s", "m:s" or "s" (only the last three components count) in seconds; a component
// that is not a decimal integer is fatal ("Invalid conversion from '%s'").
int64_t parseTimeOfDay(const std::string& text);
// The server time of the start of the current day (multiples of 86400).
int64_t startOfToday();

// Names through the game's anim-model mapper (fetched from the game interface for each call).
// The building is null when the actor is not in one; the size key is two model sizes joined by
// ':' (empty when no size mapping applies).
std::string mapCharacterModel(const std::string& modelName, const Actor& actor, const Building* building);
std::string mapCharacterAnimation(const std::string& animationName, const Actor& actor, const Building* building,
                                  const std::string& sizeKey = {});
std::string mapBuildingModel(const std::string& modelName, const Building& building);
std::string mapBuildingAnimation(const std::string& animationName, const Building& building);

// What a sequence, an action or a combat script plays: its 3D models, animations and
// texture-animation meshes, each once (the request's fourth set stays empty).
// A building sequence (the building's own props and animations); owned by the caller.
std::unique_ptr<ActionDownloadRequest> createBuildingSequenceDownloadRequest(const Building& building,
                                                                             const CharActionAnimSequence& sequence);
// A character's action, in a building or not (null); with "useDoors" the building's door
// animations too. Building animations and sequences need the building: fatal without one.
std::shared_ptr<ActionDownloadRequest> createCharacterActionDownloadRequest(const Character& character,
                                                                            const Building* building,
                                                                            const CharacterActionInfo& action,
                                                                            const CharActionAnimSequence& sequence);
// The animations and sequences of the script's events and the dialogue models of the scene's cast.
std::shared_ptr<ActionDownloadRequest> createCombatScriptDownloadRequest(const CombatScript& script);

// Loot. An item and its count; with the drop it came from.
using LootPair = std::pair<const LootItem*, int64_t>;
struct LootTriple {
    const LootItem* item = nullptr;
    const LootDrop* drop = nullptr;
    int64_t count = 0;
};
using LootFilter = std::function<bool(const LootItem&)>;
// Accepts every item.
struct AnyLoot {
    bool operator()(const LootItem&) const { return true; }
};
// The items the drops' rewards hold (in drop order, then loot-id order) that the filter accepts,
// from the eligible drops only; duplicates across drops stay apart. An unknown drop is fatal.
std::vector<LootPair> getLootFromDrops(const std::vector<std::string>& dropIds, const LootFilter& filter = AnyLoot());
// As getLootFromDrops without a filter, with each item's drop; unknown drops and rewards are
// skipped.
std::vector<LootTriple> getLootFromEligibleDrops(const std::vector<std::string>& dropIds);

// The icon and amount that the rent building's next payout shows (as payoutIconAndAmount).
PayoutSummary getRentPayoutIconAndAmount(const RentBuilding& building);

// Screens. Places the popup beside the entity in the current play area's view: above it where
// there is more room above (or below when forced), centred on it and, with clampHorizontally,
// kept 10 points inside the screen's sides.
void positionPopupNearEntity(sg::Node* popup, const TiledEntity& entity, bool forceBelow, bool clampHorizontally);
// Shows "star_1" to "star_5" of the controller's view up to the character's level number; none
// without a character or its level record. A missing star is fatal.
void setLevelStars(ViewController& controller, const Character* character);

// Layout. Places the nodes side by side (or stacked top down) centred in the container, with
// spacing between them, and adds each to the container.
void layoutCentered(sg::Node* container, const std::vector<sg::Node*>& nodes, bool horizontal, float spacing);
// A gentle endless scale-and-tint pulse; off stops the node's actions and restores it.
void setPulsing(sg::Node* node, bool on);

}  // namespace Vrn::ZOUtils

namespace Vrn {

// The choice at the index of the first predicate that holds (an empty text does not); when
// none holds, or that index is past the choices: the first or the last choice, or the fallback
// for no choices.
int64_t chooseByPredicate(const std::vector<int64_t>& choices, const std::vector<std::string>& predicates,
                          int64_t fallback, bool defaultFirst);

}  // namespace Vrn
