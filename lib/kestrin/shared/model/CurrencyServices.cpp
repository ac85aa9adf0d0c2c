#include "model/CurrencyServices.h"

#include "core/EngineServices.h"
#include "model/Wallet.h"

namespace Vrn {

void registerCurrencyServices()
{
    auto& entry = engineServices().registerCurrencyTypes;
    if (entry) return;
    entry = [] { Wallet::getCurrencyTypes().setTypes({{"regular", 0}, {"premium", 1}}); };
}

}  // namespace Vrn
