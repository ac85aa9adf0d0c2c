#include "ConfirmBuildingSaleModal.h"

#include <algorithm>
#include <string>

#include "Building.h"
#include "Campus.h"
#include "ZOPlayer.h"
#include "ZOTracking.h"
#include "ZOTrackingNames.h"
#include "common/Lifetime.h"
#include "common/Localization/LocalDataManager.h"
#include "model/WalletPrice.h"
#include "2d/Node.h"
#include "view/ViewControllerManager.h"

namespace Vrn {

ConfirmBuildingSaleModal::ConfirmBuildingSaleModal(Building* building)
    : m_building(building), m_campus(building ? building->campus() : nullptr),
      m_saleAmount(building ? building->saleValue() : 0)
{
    setName("ConfirmBuildingSaleModal");
}

ConfirmBuildingSaleModal::~ConfirmBuildingSaleModal() = default;

void ConfirmBuildingSaleModal::viewDidAppear()
{
    ViewController::viewDidAppear();
    loadView(kLayoutFile, false, 0.0f);
}

void ConfirmBuildingSaleModal::onViewLoaded()
{
    setChildText("label_description", LocalDataManager::getInstance().localize("GAME_UI_CONFIRMSALE_DESCRIPTION_LABEL"));
    setChildText("label_price", std::to_string(m_saleAmount));
    setChildButtonAction("delete_btn", SafeCallback<void()>([](ConfirmBuildingSaleModal& self) { self.confirmSale(); }, *this));
    setCloseButton("close_button");
}

bool ConfirmBuildingSaleModal::confirmSale()
{
    // The building may have left the campus while the modal was open.
    bool sold = false;
    if (m_campus && m_building) {
        const auto& placeables = m_campus->getPlaceables();
        if (std::find(placeables.begin(), placeables.end(), m_building) != placeables.end()) {
            const std::string id = m_building->getId();
            const std::string category = m_building->trackingCategory();
            sold = m_campus->removeStoredPlaceable(m_building);
            if (sold) {
                m_building = nullptr;
                if (ZOPlayer* player = m_campus->player()) player->addCurrencies(WalletPrice("regular", m_saleAmount));
                ZOTrackingInfo tracking;
                tracking.m_name = Tracking::Event::sellDeco;
                tracking.m_object = id;
                tracking.m_quantity = static_cast<int32_t>(m_saleAmount);
                tracking.m_taxonomy[0] = category;
                ZOTracking::instance().trackEvent(tracking);
            }
        }
    }
    if (!sold) {
        ViewControllerManager::getInstance().showAlert("Sale Failed", "Failed to sell this property.");
        return false;
    }
    ViewControllerManager::getInstance().removeViewController(this);
    return true;
}

}  // namespace Vrn
