#include "ZOCurrencies.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "ZOActions.h"
#include "ZOEvent.h"
#include "ZOEventManager.h"
#include "ZOPlayerServices.h"
#include "common/CLog.h"
#include "common/DLog.h"
#include "common/JsonMap.h"
#include "common/Localization/LocalDataManager.h"
#include "common/Notif/NC.h"
#include "core/ConfigurationSet.h"
#include "deco/DecoPlayAreaNotes.h"
#include "model/WalletPrice.h"
#include "view/AugmentedNode.h"
#include "view/Sprite.h"

namespace Vrn {

namespace {

struct BuiltIn {
    const char* type;
    const char* small;
    const char* medium;
    const char* large;
    const char* extraLarge;  // null: none
    const char* tooltip;     // null: none
    const char* namePrefix;
};

constexpr BuiltIn kBuiltIns[] = {
    {"regular", "tvk_soft_currency_small.png", "tvk_soft_currency_med.png", "tvk_soft_currency_large.png",
     "tvk_soft_currency_extralarge.png", "tvk_soft_currency_large.png", "CURRENCYNAME_"},
    {"premium", "tvk_hard_currency_small.png", "tvk_hard_currency_med.png", "tvk_hard_currency_large.png",
     "tvk_hard_currency_extralarge.png", "tvk_hard_currency_large.png", "CURRENCYNAME_"},
    {"bronze", "tvk_hud_bronze_voucher_icon_small.png", "tvk_hud_bronze_voucher_icon.png",
     "tvk_hud_bronze_voucher_icon.png", nullptr, "tvk_hud_bronze_voucher_icon.png", "CURRENCYNAME_"},
    {"silver", "tvk_hud_silver_voucher_icon_small.png", "tvk_hud_silver_voucher_icon.png",
     "tvk_hud_silver_voucher_icon.png", nullptr, "tvk_hud_silver_voucher_icon.png", "CURRENCYNAME_"},
    {"gold", "tvk_hud_gold_voucher_icon_small.png", "tvk_hud_gold_voucher_icon.png", "tvk_hud_gold_voucher_icon.png",
     nullptr, "tvk_hud_gold_voucher_icon.png", "CURRENCYNAME_"},
    {"xpRegular", "tvk_xp_small.png", "tvk_xp_med.png", "tvk_xp_large.png", "tvk_xp_extralarge.png", nullptr,
     "XPNNAME_"},
};

// The text of a token; an empty token gives an empty text.
std::string localized(const std::string& token)
{
    return LocalDataManager::getInstance().localizeOrEmpty(token);
}

// The rate under key of the "Level" row at the local player's level; 1.0 when absent. A rate
// that is not positive cannot divide an amount: it counts as 1.0, reported as a content error.
float levelRate(const char* key)
{
    const int32_t level = ZOPlayerServices::requireLocal().flooredLevel();
    const JsonArray levels = ConfigurationSet::getInstance().getArray("Level");
    const JsonMap row = levels.getMapOr(static_cast<std::size_t>(static_cast<int64_t>(level) - 1), JsonMap::empty());
    const float rate = row.getFloatOr(key, 1.0f);
    if (!(rate > 0.0f)) {
        VRN_CLOG("Level %d has %s %f; counted as 1", level, key, static_cast<double>(rate));
        return 1.0f;
    }
    return rate;
}

const char* levelRateKey(const std::string& type)
{
    if (type == ZOCurrencies::kRegular) return "regularPerPremium";
    if (type == ZOCurrencies::kBronze) return "bronzePerPremium";
    if (type == ZOCurrencies::kSilver) return "silverPerPremium";
    if (type == ZOCurrencies::kGold) return "goldPerPremium";
    return nullptr;
}

}  // namespace

ZOCurrencies& ZOCurrencies::instance()
{
    static ZOCurrencies catalogue;
    return catalogue;
}

void ZOCurrencies::init()
{
    m_currencyToName.clear();
    m_currencyToNamePlural.clear();
    m_currencyToIconSmall.clear();
    m_currencyToIconMedium.clear();
    m_currencyToIconLarge.clear();
    m_currencyToTooltip.clear();
    m_currencyThresholds.clear();
    m_shardThresholds.clear();

    for (const BuiltIn& entry : kBuiltIns) {
        const std::string type = entry.type;
        m_currencyToIconSmall[type] = entry.small;
        m_currencyToIconMedium[type] = entry.medium;
        m_currencyToIconLarge[type] = entry.large;
        if (entry.extraLarge) m_currencyToIconExtraLarge[type] = entry.extraLarge;
        const std::string token = entry.namePrefix + type;
        m_currencyToName[type] = localized(token);
        m_currencyToNamePlural[type] = localized(token + "_PLURAL");
        if (entry.tooltip) m_currencyToTooltip[type] = entry.tooltip;
    }

    auto& set = ConfigurationSet::getInstance();
    const JsonMap icons = set.takeMap("DooberIconConfig", true);
    for (const std::string& key : icons.getKeys()) {
        if (icons.getType(key) != JsonValueType::Object) continue;
        const JsonMap icon = icons.getMap(key);
        const std::string id = icon.getString("id");
        m_currencyToIconSmall[id] = icon.getString("small");
        m_currencyToIconMedium[id] = icon.getString("medium");
        m_currencyToIconLarge[id] = icon.getString("large");
        m_currencyToName[id] = localized(icon.getString("name"));
        m_currencyToNamePlural[id] = localized(icon.getString("namePlural"));
    }

    const JsonArray thresholds = set.takeArray("CurrencyThreshold");
    for (std::size_t i = 0; i < thresholds.getSize(); ++i) {
        if (thresholds.getType(i) != JsonValueType::Object) continue;
        m_currencyThresholds.push_back(thresholds.getMap(i).getIntOr("amount", 0));
    }
    std::sort(m_currencyThresholds.begin(), m_currencyThresholds.end(), std::greater<>());

    const JsonArray shards = set.takeArray("ShardThreshold");
    for (std::size_t i = 0; i < shards.getSize(); ++i) {
        if (shards.getType(i) != JsonValueType::Object) continue;
        const JsonMap shard = shards.getMap(i);
        const int32_t amount = shard.getIntOr("amount", 0);
        int32_t value = shard.getIntOr("valuePerShard", 1);
        if (value <= 0) {
            VRN_CLOG("ShardThreshold %d has valuePerShard %d; counted as 1", amount, value);
            value = 1;
        }
        m_shardThresholds.emplace(amount, value);
    }

    auto& nc = Notif::NC<Notif::Generic>::instance();
    nc.unsubscribe(this);
    nc.subscribe<PlayAreaInitialized>(LifetimeCallback<void()>(&ZOCurrencies::onPlayAreaInitialized, *this));
}

void ZOCurrencies::onPlayAreaInitialized()
{
    const ZOPlayerServices* player = ZOPlayerServices::local();
    if (!player) return;
    if (const ZOEvent* event = player->eventManager().currentEvent()) registerEventCurrency(event->m_currencyId);
}

void ZOCurrencies::writeEventEntry(const std::string& type, const std::string& nameToken, const JsonMap& record,
                                   const std::array<const char*, 4>& iconKeys)
{
    m_currencyToName[type] = localized(nameToken);
    m_currencyToNamePlural[type] = localized(nameToken + "_PLURAL");
    m_currencyToIconSmall[type] = record.getString(iconKeys[0]);
    m_currencyToIconMedium[type] = record.getString(iconKeys[1]);
    m_currencyToIconLarge[type] = record.getString(iconKeys[2]);
    m_currencyToIconExtraLarge[type] = record.getString(iconKeys[3]);
}

void ZOCurrencies::registerEventCurrency(const std::string& currencyId)
{
    const JsonArray currencies = ConfigurationSet::getInstance().getArray("ZOEventCurrency");
    const JsonMap currency = currencies.findMap("id", currencyId);
    writeEventEntry(kEvent, "CURRENCYNAME_" + currency.getString("currencyName"), currency,
                    {"currencyIconSmall", "currencyIconMed", "currencyIconLarge", "currencyIconExtraLarge"});
    m_currencyToTooltip[kEvent] = currency.getStringOr("currencyTooltip", "invisible.png");
    m_currencyToNoSourcesReason[kEvent] = localized(currency.getString("noSourcesReason"));
}

void ZOCurrencies::registerEventXp(const std::string& xpId)
{
    if (xpId.empty()) return;
    const JsonArray xps = ConfigurationSet::getInstance().getArray("ZOEventXp");
    const JsonMap xp = xps.findMap("id", xpId);
    writeEventEntry(kXpEvent, "XPNAME_" + xp.getString("xpName"), xp,
                    {"xpIconSmall", "xpIconRegular", "xpIconLarge", "xpIconExtraLarge"});
}

void ZOCurrencies::removeEventXp()
{
    for (auto* map : {&m_currencyToName, &m_currencyToNamePlural, &m_currencyToIconSmall, &m_currencyToIconMedium,
                      &m_currencyToIconLarge, &m_currencyToIconExtraLarge})
        map->erase(kXpEvent);
}

void ZOCurrencies::clearEventCurrencyUnlessEventActive(WalletPrice& price)
{
    if (ZOEventManager::isEventRunning()) return;
    price.setAmount(kEvent, 0, false);
}

std::string ZOCurrencies::currencyTypeFromPrice(const WalletPrice& price)
{
    for (const char* type : {kPremium, kGold, kSilver, kBronze, kRegular, kEvent})
        if (price.getAmount(type) > 0) return type;
    VRN_FAIL("Empty price in currencyTypeFromPrice!");
}

std::string ZOCurrencies::currencyTypeOf(const WalletPrice& price)
{
    return price.isZero() ? std::string(kRegular) : currencyTypeFromPrice(price);
}

const std::string& ZOCurrencies::lookup(const std::map<std::string, std::string>& map, const std::string& type,
                                        const char* message)
{
    const auto it = map.find(type);
    if (it == map.end()) VRN_FAIL(message, type.c_str());
    return it->second;
}

const std::string& ZOCurrencies::getName(const std::string& type, bool plural) const
{
    return lookup(plural ? m_currencyToNamePlural : m_currencyToName, type,
                  "Trying to use the name of unknown currency %s!");
}

const std::string& ZOCurrencies::getIconSmall(const std::string& type) const
{
    return lookup(m_currencyToIconSmall, type, "Trying to get icon for invalid currency type %s");
}

const std::string& ZOCurrencies::getIconMedium(const std::string& type) const
{
    return lookup(m_currencyToIconMedium, type, "Trying to get icon for invalid currency type %s");
}

const std::string& ZOCurrencies::getIcon(const std::string& type) const
{
    return lookup(m_currencyToIconLarge, type, "Trying to get icon for invalid currency type %s");
}

const std::string& ZOCurrencies::getIconExtraLarge(const std::string& type) const
{
    return lookup(m_currencyToIconExtraLarge, type, "Trying to get icon for invalid currency type %s");
}

const std::string& ZOCurrencies::getTooltip(const std::string& type) const
{
    return lookup(m_currencyToTooltip, type, "Trying to get tooltip for invalid currency types %s");
}

std::string ZOCurrencies::getNoSourcesReason(const std::string& type) const
{
    const auto it = m_currencyToNoSourcesReason.find(type);
    return it == m_currencyToNoSourcesReason.end() ? std::string() : it->second;
}

int64_t ZOCurrencies::premiumEquivalent(const std::string& type, int64_t amount)
{
    float rate = 1.0f;
    if (const char* key = levelRateKey(type)) {
        rate = levelRate(key);
    } else if (type == kEvent) {
        rate = ZOPlayerServices::requireLocal().eventManager().getEventCurrencyPerPremium();
        if (!(rate > 0.0f)) {
            VRN_CLOG("Event currency rate %f; counted as 1", static_cast<double>(rate));
            rate = 1.0f;
        }
    } else if (type != kPremium) {
        VRN_FAIL("Tried to get premium cost for unknown currency %s", type.c_str());
    }
    return static_cast<int64_t>(std::ceil(static_cast<float>(amount) / rate));
}

int64_t ZOCurrencies::regularEquivalent(const std::string& type, int64_t amount)
{
    if (type == kRegular) return amount;
    if (type != kPremium) amount = premiumEquivalent(type, amount);
    return static_cast<int64_t>(std::ceil(static_cast<float>(amount) * levelRate("regularPerPremium")));
}

int64_t ZOCurrencies::dooberCount(const std::string& type, int64_t amount) const
{
    if (type == kPremium) return amount;
    const auto below = std::count_if(m_currencyThresholds.begin(), m_currencyThresholds.end(),
                                     [amount](int64_t threshold) { return threshold < amount; });
    return 1 + static_cast<int64_t>(below);
}

int32_t ZOCurrencies::valuePerShard(int32_t amount) const
{
    if (m_shardThresholds.empty()) return 1;
    const auto it = m_shardThresholds.lower_bound(amount);
    return it == m_shardThresholds.end() ? m_shardThresholds.rbegin()->second : it->second;
}

std::map<int32_t, int32_t> ZOCurrencies::splitIntoShards(const std::string& type, int32_t amount) const
{
    if (type != kPremium) return {{1, amount}};
    std::map<int32_t, int32_t> shards;
    const int32_t value = valuePerShard(amount);
    shards[value] = amount / value;
    int32_t rest = amount % value;
    while (rest > 0) {
        const int32_t part = valuePerShard(rest);
        shards[part] += rest / part;
        rest %= part;
    }
    return shards;
}

void ZOCurrencies::setCurrencyIcon(Sprite* sprite, const std::string& type) const
{
    const sg::Size size = sprite->getContentSize();
    const int side = static_cast<int>(std::max(size.width, size.height));
    const std::string* icon = nullptr;
    if (side > 20)
        icon = &ZOActions::checkedMapAt(m_currencyToIconLarge, type, "zoc.m_currencyToIconLarge", "currencyType");
    else if (side > 13)
        icon = &ZOActions::checkedMapAt(m_currencyToIconMedium, type, "zoc.m_currencyToIconMedium", "currencyType");
    else
        icon = &ZOActions::checkedMapAt(m_currencyToIconSmall, type, "zoc.m_currencyToIconSmall", "currencyType");
    sprite->loadImage(*icon, {}, 5, 0);
}

void ZOCurrencies::setChildCurrencyIcon(sg::Node* node, const std::string& childName, const std::string& type) const
{
    setCurrencyIcon(AugmentedNode::getChild<Sprite>(node, childName), type);
}

}  // namespace Vrn
