#pragma once
// A hint that names a source of a currency ("regular", "premium", "event" ...); the currency list
// fills its fields.

#include <string>

#include "Hint.h"

namespace Vrn {

class CurrencyHint : public Hint {
public:
    explicit CurrencyHint(std::string currencyId) : m_currencyId(std::move(currencyId)) {}
    ~CurrencyHint() override = default;

    bool go() override;

    std::string m_currencyId;
};

}  // namespace Vrn
