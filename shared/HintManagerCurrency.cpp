// The hint manager's currency list: where the player earns a currency. Not sorted: a source
// listed earlier is offered first.
#include <memory>

#include "Campus.h"
#include "CurrencyHint.h"
#include "HintManager.h"
#include "HintSources.h"
#include "LocalizedFormat.h"
#include "PlaceableClassNames.h"
#include "PlaceableInfo.h"
#include "PlaceableInfoFactory.h"
#include "Rent.h"
#include "RentBuilding.h"
#include "ZOActions.h"
#include "ZOCurrencies.h"
#include "ZOEventManager.h"
#include "ZOPlayer.h"
#include "common/Localization/LocalDataManager.h"

namespace Vrn {

namespace {

// A rent of the running event that pays the event currency.
bool paysRunningEvent(const Rent& rent, const ZOEventManager& events)
{
    return events.hasActiveEvent() && events.isCurrentEvent(rent.eventId()) &&
           rent.amounts().getAmount(ZOCurrencies::kEvent) > 0;
}

std::shared_ptr<CurrencyHint> rentBuildingHint(const std::string& currencyId, const RentBuilding& building)
{
    auto hint = std::make_shared<CurrencyHint>(currencyId);
    PlaceableInfoFactory& placeables = PlaceableInfoFactory::instance();
    if (placeables.hasConfig(building.getId())) {
        PlaceableInfo* record = placeables.getConfig(building.getId());
        hint->m_imageName = record->thumbnailName;
        hint->m_text = formatLocalized("GAME_HINT_RENTBUILDING", record->name.get());
    }
    hint->m_goAction = "selectPlaceable";
    hint->m_goArguments = ZOActions::packArguments({building.getId(), "0"});
    hint->m_priority = 10;
    return hint;
}

}  // namespace

HintList HintManager::hintsForCurrency(const std::string& currencyId)
{
    HintList hints;
    if (currencyId == ZOCurrencies::kRegular || currencyId == ZOCurrencies::kPremium) {
        auto store = std::make_shared<CurrencyHint>(currencyId);
        store->m_imageName = ZOCurrencies::instance().getIcon(currencyId);
        store->m_text = LocalDataManager::getInstance().localize("HINT_TO_IAP_FOR_CURRENCY");
        store->m_goAction = "showPurchaseModal";
        store->m_goArguments = currencyId;
        store->m_priority = 42;
        hints.push_back(std::move(store));
    }
    // Character actions and hangouts that pay the currency: the action manager lists no actions
    // per character and no hangouts before the character actions and hangouts come, so neither
    // adds a hint yet.
    if (currencyId != ZOCurrencies::kEvent) return hints;

    const std::shared_ptr<ZOPlayer> player = ZOPlayer::tryGetLocal();
    Campus* campus = HintSources::localCampus();
    if (campus) {
        for (ZOPlaceable* placeable : campus->zoPlaceablesOfClass(PlaceableClass::kRentBuilding)) {
            const auto* building = dynamic_cast<const RentBuilding*>(placeable);
            if (building && paysRunningEvent(building->rent(), player->eventManager()))
                hints.push_back(rentBuildingHint(currencyId, *building));
        }
    }
    // Building offers and event prizes (only without a rent building above), squatters, boss
    // squatters and investigations that pay the event currency come with the shop, the prizes,
    // the enemies' loot and the investigations; none adds a hint yet.
    for (std::shared_ptr<Hint>& box : HintSources::mysteryBoxHints(currencyId, 1)) hints.push_back(std::move(box));
    appendGachaHints(hints, currencyId, 1);
    return hints;
}

}  // namespace Vrn
