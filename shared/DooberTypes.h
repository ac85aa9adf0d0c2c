#pragma once
// The fixed tables of pickups (doobers): their kinds (floater types) with names and currency
// types, the spaces they live in, how an award turns a currency amount into doobers, and the two
// sound keys every doober sound event is raised with. Each table is built once, on first use.

#include <cstdint>
#include <string>
#include <vector>

namespace Vrn {

// The kind of a doober and of the float event its collection posts.
enum class FloaterType : uint32_t {
    HardCurrency = 0,
    SoftCurrency = 1,
    SocialBronze = 2,
    SocialSilver = 3,
    SocialGold = 4,
    EventCurrency = 5,
    OrvantaXP = 6,
    EventXP = 7,
    RelationshipXP = 8,
    Charge = 9,
    Inventory = 10,
    Stamina = 11,
    OrderboardAction = 12,
    Action = 13,
    VideoAdAction = 14,
};

// Where doobers live: the campus play area, the campaign map; None is ignored by registrations.
enum class DooberSpaceType : int32_t {
    None = -1,
    Campus = 0,
    CampaignMap = 1,
};

// How an award shows a currency amount: one doober with the whole amount, or split over several.
enum class DooberSpawnMethod : int32_t {
    Single = 0,
    Split = 1,
};

// Names and currency types
// The kind's name ("HardCurrency" … "Action"); empty outside 0 to 14.
std::string floaterTypeName(FloaterType type);
// The kind's currency type ("premium", "regular", …); empty for kinds without one.
std::string floaterTypeToCurrencyType(FloaterType type);
// The kind shown for a currency type; SoftCurrency for names the table lacks.
FloaterType currencyTypeToFloaterType(const std::string& currencyType);
// The spawn method of a currency type; Single for names the table lacks.
DooberSpawnMethod currencyTypeToSpawnMethod(const std::string& currencyType);
// "regular", "premium", "bronze", "silver", "gold", "event": the order an award handles them in.
const std::vector<std::string>& dooberCurrencyTypes();
// Whether the kind carries a currency amount (0 to 5).
bool isCurrencyFloaterType(FloaterType type);

// Sound
// Raises a doober sound event with its two keys: "<current event id>:<kind name>", then the
// kind's name alone.
void raiseDooberSound(const std::string& event, FloaterType type);

}  // namespace Vrn
