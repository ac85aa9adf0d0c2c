#pragma once
// What the hint builders read of other game features, in one place: the local player's current
// campus and its teasers, and the answers of features not built yet, so that each answer moves to
// its feature when the feature comes: shop offers, prize entries, mystery and gacha boxes, the
// actions a character may perform and their support candidates, relic spawners, squatter groups,
// latcher records, the investigations of a building. Until its feature exists each answer is
// "nothing": no offer, no prize, no box, no action, no candidate, no member, no record, no
// investigation.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace Vrn {

class Building;
class Campus;
class Character;
class CharacterActionInfo;
class Hint;
class TeaserBuildingInfo;
class ZOPlaceable;

namespace HintSources {

// The local player's current campus; null without a local player or campus.
Campus* localCampus();

// Teasers (placeables of class "Weenie"): the record of one (null for another record), and the
// hint pointed at one: selected inside the unlocked districts (priority 24), else the locked
// district that holds it (priority 36).
const TeaserBuildingInfo* teaserInfo(const ZOPlaceable& placeable);
void pointAtTeaser(Hint& hint, const ZOPlaceable& teaser);

// Shop offers, as the shop will answer for an offer id refreshed for the player.
struct ShopOffer {
    enum Kind : int32_t { None, Building, BribeCharacter, SpawnCharacter, PremiumCharacter, MysteryBox, Other };
    Kind kind = None;
    bool hiddenFromShop = false;  // "hideFromShop"
    bool unavailable = false;
    bool locked = false;
    int32_t lockState = 0;  // 3 below the unlock level, 5 a goal or quest lock
    bool found() const { return kind != None; }
    bool isCharacterOffer() const { return kind == BribeCharacter || kind == SpawnCharacter || kind == PremiumCharacter; }
};
// The offer of the id with its lock state computed again; kind None when there is none.
ShopOffer updateOfferState(const std::string& offerId);
// A character's offer: the offer of its id, else the one of its level set ("levelSetId" then 1)
// when the first is no character offer. A building's offer: the offer of its id, else the one of
// the first id of its upgrade lineage.
ShopOffer characterOffer(const std::string& characterId);
ShopOffer buildingOffer(const std::string& placeableId);
// The priority of an offer hint: the unlocked one, or the one of its lock state (5 a goal or
// quest lock, 3 below the unlock level).
int32_t offerPriority(const ShopOffer& offer, int32_t unlocked, int32_t goalLocked, int32_t levelLocked);

// Prize entries of the player that are not claimed (state 3), in order: the prize id of the
// first whose prize targets the character or building; empty when none does (or the player's
// prize crafter is not set up).
std::string prizeIdForCharacter(const Campus& campus, const std::string& characterId);
std::string prizeIdForBuilding(const Campus& campus, const std::string& placeableId);

// Mystery-box hints of the "Featured" offers for an item (kind 0 material, 3 building, 4 skin),
// and the ids of the gacha boxes (ascending) whose contents hold the item.
std::vector<std::shared_ptr<Hint>> mysteryBoxHints(const std::string& itemId, int32_t itemKind);
std::vector<std::string> gachaBoxesWith(const std::string& itemId, int32_t itemKind);

// The actions the character may perform, in the action table's order.
std::vector<const CharacterActionInfo*> actionsForCharacter(const Character& character);
// Characters that could support the action for the character.
std::vector<std::shared_ptr<Character>> supportCandidates(const Campus& campus, const CharacterActionInfo& action,
                                                          const Character& character);

// Relic spawners: the basic or guarded building ids of the campus's spawner of the id.
std::vector<std::string> relicBuildingIds(Campus& campus, const std::string& spawnerId, bool guarded);
// Squatter groups ("SquatterGroup", "groupId"): the member squatter ids, ascending.
std::vector<std::string> squatterGroupMembers(const std::string& groupId);
// Latcher records ("Latcher", "id"): image and localised name.
struct LatcherRecord {
    std::string image;
    std::string name;
};
LatcherRecord latcherRecord(const std::string& latcherId);
// The ids of the investigations the player's investigation manager offers in each slot of the
// building that is open, slot by slot.
std::vector<std::vector<std::string>> investigationsBySlot(const ZOPlaceable& building);

// The campus characters seated in the building or inside it for an action, in campus order.
std::vector<Character*> occupants(Campus& campus, const Building& building);

}  // namespace HintSources
}  // namespace Vrn
