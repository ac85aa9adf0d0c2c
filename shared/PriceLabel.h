#pragma once
// How a shop cell shows a wallet price: the large icon and the amount (with thousands separators)
// of its first currency among premium, gold, silver, bronze, regular, event; an empty price shows
// the free text under the regular icon. Other screens' price displays are this label.

#include <string>

#include "model/WalletPrice.h"

namespace Vrn {

class PriceLabel {
public:
    explicit PriceLabel(const WalletPrice& price);

    bool isEventCurrency() const;

    const WalletPrice& price() const { return m_price; }
    const std::string& icon() const { return m_icon; }
    const std::string& text() const { return m_text; }
    const std::string& currencyType() const { return m_currencyType; }

private:
    WalletPrice m_price;
    std::string m_icon;
    std::string m_text;
    std::string m_currencyType;
};

}  // namespace Vrn
