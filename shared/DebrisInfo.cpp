#include "DebrisInfo.h"

#include "Price.h"
#include "PriceFactory.h"
#include "common/JsonMap.h"

namespace Vrn {

DebrisInfo::DebrisInfo() = default;
DebrisInfo::~DebrisInfo() = default;

void DebrisInfo::initFromJson(const JsonMap& json)
{
    BuildingInfo::initFromJson(json);
    // An empty or unknown id is the price table's fatal error (an empty one is allowed where no
    // clear price is required).
    const std::string priceId = json.getStringOr("priceId", std::string());
    if (!priceId.empty() || requiresClearPrice()) m_clearPrice = PriceFactory::instance().getConfig(priceId);
    m_clearTime = json.getIntOr("clearTime", 0);

    canMove = false;
    canRotatePredicate = Predicate{std::string(), false};
    hideFromShop = true;

    m_dropIds = json.getStringList("dropIds");
    m_lockedHudDialogId = json.getStringOr("lockedHudDialogId", std::string());
    m_clearingModel = json.getStringOr("clearingModel", std::string());
    m_clearingSequence = json.getStringOr("clearingSequence", std::string());
    m_customClearInfoTooltip = json.getStringOr("customClearInfoTooltip", std::string());
    m_customClearInfoTooltipEnabledPredicate =
        json.getStringOr("customClearInfoTooltipEnabledPredicate", std::string());
}

}  // namespace Vrn
