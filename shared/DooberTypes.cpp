#include "DooberTypes.h"

#include <array>
#include <map>

#include "ZOPlayerServices.h"
#include "ZOSoundManager.h"

namespace Vrn {

namespace {

struct KindRow {
    const char* name;
    const char* currencyType;
};

// By floater type value.
constexpr std::array<KindRow, 15> kKinds{{
    {"HardCurrency", "premium"},
    {"SoftCurrency", "regular"},
    {"SocialBronze", "bronze"},
    {"SocialSilver", "silver"},
    {"SocialGold", "gold"},
    {"EventCurrency", "event"},
    {"OrvantaXP", ""},
    {"EventXP", ""},
    {"RelationshipXP", ""},
    {"Charge", ""},
    {"Inventory", ""},
    {"Stamina", ""},
    {"OrderboardAction", ""},
    {"Action", ""},
    {"Action", ""},
}};

const KindRow* kindRow(FloaterType type)
{
    const auto index = static_cast<uint32_t>(type);
    return index < kKinds.size() ? &kKinds[index] : nullptr;
}

}  // namespace

std::string floaterTypeName(FloaterType type)
{
    const KindRow* row = kindRow(type);
    return row ? row->name : std::string();
}

std::string floaterTypeToCurrencyType(FloaterType type)
{
    const KindRow* row = kindRow(type);
    return row ? row->currencyType : std::string();
}

bool isCurrencyFloaterType(FloaterType type)
{
    return !floaterTypeToCurrencyType(type).empty();
}

FloaterType currencyTypeToFloaterType(const std::string& currencyType)
{
    static const std::map<std::string, FloaterType> table{
        {"regular", FloaterType::SoftCurrency}, {"premium", FloaterType::HardCurrency},
        {"bronze", FloaterType::SocialBronze},  {"silver", FloaterType::SocialSilver},
        {"gold", FloaterType::SocialGold},      {"event", FloaterType::EventCurrency},
    };
    const auto it = table.find(currencyType);
    return it == table.end() ? FloaterType::SoftCurrency : it->second;
}

DooberSpawnMethod currencyTypeToSpawnMethod(const std::string& currencyType)
{
    static const std::map<std::string, DooberSpawnMethod> table{
        {"regular", DooberSpawnMethod::Split}, {"premium", DooberSpawnMethod::Split},
        {"bronze", DooberSpawnMethod::Single}, {"silver", DooberSpawnMethod::Single},
        {"gold", DooberSpawnMethod::Single},   {"event", DooberSpawnMethod::Split},
    };
    const auto it = table.find(currencyType);
    return it == table.end() ? DooberSpawnMethod::Single : it->second;
}

const std::vector<std::string>& dooberCurrencyTypes()
{
    static const std::vector<std::string> types{"regular", "premium", "bronze", "silver", "gold", "event"};
    return types;
}

void raiseDooberSound(const std::string& event, FloaterType type)
{
    std::string eventId;
    if (const ZOPlayerServices* player = ZOPlayerServices::local()) eventId = player->eventManager().getCurrentEventId();
    const std::string name = floaterTypeName(type);
    ZOSoundManager::instance().onEvent(event, eventId + ":" + name, name);
}

}  // namespace Vrn
