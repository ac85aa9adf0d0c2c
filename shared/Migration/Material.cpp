#include "Migration/Material.h"

#include <cmath>
#include <memory>

#include "LootFactory.h"
#include "Migration/ViewController.h"
#include "Price.h"
#include "RewardInfo.h"
#include "ZOPlayerServices.h"
#include "common/DLog.h"
#include "model/Wallet.h"
#include "2d/Node.h"
#include "view/ViewControllerManager.h"

namespace Vrn::Migration {

namespace {

bool isCurrency(const std::string& name)
{
    return Wallet::getCurrencyTypes().findIndex(name) >= 0;
}

bool isLoot(const std::string& id)
{
    return !id.empty() && LootFactory::instance().hasConfig(id);
}

}  // namespace

Material::Factory& Material::Factory::instance()
{
    static Factory factory;
    return factory;
}

void Material::initFromJson(const JsonMap& record)
{
    Base::initFromJson(record);
    const std::vector<std::string> from = record.getStringList("fromMaterial");
    const std::vector<std::string> to = record.getStringList("toMaterial");
    const std::vector<float> ratios = record.getFloatList("conversionRatio");
    const char* const mismatch = "Expected 'fromMaterial', 'toMaterial', and 'conversionRatio' to have the same size.";
    if (from.size() != to.size()) VRN_FAIL("%s", mismatch);
    if (from.size() != ratios.size()) VRN_FAIL("%s", mismatch);
    m_conversions.clear();
    for (std::size_t i = 0; i < from.size(); ++i) m_conversions.push_back({from[i], to[i], ratios[i]});
}

int64_t Material::convertedAmount(int64_t held, float ratio)
{
    const float product = float(held) * ratio;
    return int64_t(std::ceil(product));
}

void Material::execute_impl(Callback callback)
{
    if (m_conversions.empty()) {
        callback(Result::NothingToConvert);
        return;
    }
    ZOPlayerServices& player = ZOPlayerServices::requireLocal();
    std::vector<ExchangeItem> items;
    for (const Conversion& conversion : m_conversions) {
        Price price;
        int64_t held = 0;
        if (isCurrency(conversion.fromMaterial)) {
            held = player.walletAmount(conversion.fromMaterial);
            if (held != 0) price.getWalletPrice().setAmount(conversion.fromMaterial, held);
        } else {
            if (!isLoot(conversion.fromMaterial))
                VRN_FAIL("Failed to add price item. [id=%s]", conversion.fromMaterial.c_str());
            held = player.inventoryCount("Loot", conversion.fromMaterial);
            if (held != 0) price.addLoot(conversion.fromMaterial, held);
        }
        if (held == 0) continue;

        const int64_t given = convertedAmount(held, conversion.conversionRatio);
        RewardInfo reward;
        if (isCurrency(conversion.toMaterial)) {
            reward.currencies.setAmount(conversion.toMaterial,
                                        reward.currencies.getAmount(conversion.toMaterial) + given);
        } else {
            if (!isLoot(conversion.toMaterial))
                VRN_FAIL("Failed to add reward item. [id=%s]", conversion.toMaterial.c_str());
            reward.loot[conversion.toMaterial] += given;
        }

        if (!player.canAfford(price)) VRN_FAIL("%s", "");
        player.payPrice(price, m_id);
        player.grantRewardInfo(reward, true);
        items.push_back({conversion.fromMaterial, held});
        items.push_back({conversion.toMaterial, given});
    }
    if (items.empty()) {
        callback(Result::NothingToConvert);
        return;
    }
    auto modal = std::make_shared<ViewController>(this, std::move(items),
                                                  [callback] { callback(Result::Converted); });
    modal->show();
    ViewControllerManager::getInstance().pushViewController(std::move(modal));
}

}  // namespace Vrn::Migration
