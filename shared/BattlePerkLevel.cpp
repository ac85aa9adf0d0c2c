#include "BattlePerkLevel.h"

#include "PriceFactory.h"
#include "common/DLog.h"
#include "common/JsonMap.h"
#include "common/Localization/LocalDataManager.h"

namespace Vrn {

namespace {

std::optional<std::string> optionalText(const JsonMap& record, const char* key)
{
    const std::string& token = record.getString(key);
    if (token.empty()) return std::nullopt;
    return LocalDataManager::getInstance().localize(token);
}

}  // namespace

BattlePerkLevel::BattlePerkLevel(const JsonMap& record)
{
    levelSetId = record.getString("levelSetId");
    if (levelSetId.empty()) VRN_FAIL("Invalid BattlePerkLevel 'levelSetId'");
    level = record.getIntOr("level", 0);
    materialCountRequired = record.getIntOr("materialCountRequired", 1);
    additiveModifier = record.getFloatOr("additiveModifier", kNotSet);
    multiplicativeModifier = record.getFloatOr("multiplicativeModifier", kNotSet);
    buyoutPremium = record.getInt64Or("buyoutPremium", 0);
    if (const std::string& priceId = record.getString("levelUpPrice"); !priceId.empty())
        levelUpPrice = PriceFactory::instance().getConfig(priceId);
    comingSoon = record.getBoolOr("comingSoon", false);
    predicate = record.getString("predicate");
    lockTitle = optionalText(record, "lockTitle");
    lockText = optionalText(record, "lockText");
}

}  // namespace Vrn
