#include "PriceLabel.h"

#include "NumberFormat.h"
#include "ZOCurrencies.h"
#include "common/Localization/LocalDataManager.h"

namespace Vrn {

PriceLabel::PriceLabel(const WalletPrice& price)
    : m_price(price), m_currencyType(ZOCurrencies::currencyTypeOf(price))
{
    m_icon = ZOCurrencies::instance().getIcon(m_currencyType);
    m_text = price.isZero() ? LocalDataManager::getInstance().localize("GAME_FGSHOPOFFER_FREE_AMOUNT")
                            : formatWithThousandsSeparator(price.getAmount(m_currencyType));
}

bool PriceLabel::isEventCurrency() const
{
    return m_currencyType == ZOCurrencies::kEvent;
}

}  // namespace Vrn
