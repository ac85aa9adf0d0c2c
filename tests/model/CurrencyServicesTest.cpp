#include <gtest/gtest.h>

#include "core/EngineServices.h"
#include "model/CurrencyServices.h"
#include "model/Wallet.h"

using namespace Vrn;

TEST(CurrencyServicesTest, TheEngineRegistersRegularAndPremium)
{
    const EngineServices saved = engineServices();
    auto& types = Wallet::getCurrencyTypes();
    const auto savedNames = types.names();
    const auto savedMappings = types.mappings();

    engineServices().registerCurrencyTypes = nullptr;
    registerCurrencyServices();
    ASSERT_TRUE(engineServices().registerCurrencyTypes);
    types.setTypes({{"gems", 7}});
    engineServices().registerCurrencyTypes();
    EXPECT_EQ(types.names(), (std::vector<std::string>{"regular", "premium"}));
    EXPECT_EQ(types.getMapping("regular"), 0);
    EXPECT_EQ(types.getMapping("premium"), 1);

    // The game's own registration stays.
    int own = 0;
    engineServices().registerCurrencyTypes = [&] { ++own; };
    registerCurrencyServices();
    engineServices().registerCurrencyTypes();
    EXPECT_EQ(own, 1);

    engineServices() = saved;
    std::vector<std::pair<std::string, int32_t>> restore;
    for (const auto& name : savedNames) restore.emplace_back(name, savedMappings.at(name));
    types.setTypes(restore);
}
