#pragma once
// The game's catalogue of currencies: per currency type its singular and plural names, icons at
// four sizes, tooltip image and no-sources text, built from the built-in types, the doober icon
// table and the live event's currency and XP. It converts amounts into premium and regular
// currency at the player's level, and owns the two tables that decide how many pickups (doobers)
// an amount is shown as. One per process, built again at every configuration load.

#include <array>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "common/Lifetime.h"

namespace sg {
class Node;
}

namespace Vrn {

class JsonMap;
class Sprite;
class WalletPrice;

class ZOCurrencies {
public:
    // Currency type names ("regular" and "premium" are the wallet's).
    static constexpr const char* kRegular = "regular";
    static constexpr const char* kPremium = "premium";
    static constexpr const char* kEvent = "event";
    static constexpr const char* kBronze = "bronze";
    static constexpr const char* kSilver = "silver";
    static constexpr const char* kGold = "gold";
    static constexpr const char* kXpEvent = "xpEvent";
    static constexpr const char* kXpRegular = "xpRegular";
    static constexpr const char* kXpCharacter = "xpCharacter";
    static constexpr const char* kXpRelationship = "xpRelationship";
    static constexpr const char* kCharge = "charge";

    // The catalogue, empty until its first init.
    static ZOCurrencies& instance();

    // Loading: the built-in types, then "DooberIconConfig" (optional), "CurrencyThreshold" and
    // "ShardThreshold" (required), each taken from the configuration set; then follows the play
    // area's set-up to register the running event's currency.
    void init();
    void onPlayAreaInitialized();

    // Live event: its currency under "event" (kept until the next event), its XP under "xpEvent"
    // (only with an experience id; dropped at the event's end).
    void registerEventCurrency(const std::string& currencyId);
    void registerEventXp(const std::string& xpId);
    void removeEventXp();
    // Sets the "event" amount to 0 while no live event runs (the process-wide event status).
    static void clearEventCurrencyUnlessEventActive(WalletPrice& price);

    // Types of a wallet price: the first positive one of premium, gold, silver, bronze, regular,
    // event (fatal for none); currencyTypeOf answers "regular" for an all-zero price.
    static std::string currencyTypeFromPrice(const WalletPrice& price);
    static std::string currencyTypeOf(const WalletPrice& price);

    // Names, icons and texts; fatal for a type the catalogue lacks (the no-sources text is empty).
    const std::string& getName(const std::string& type, bool plural) const;
    const std::string& getIconSmall(const std::string& type) const;
    const std::string& getIconMedium(const std::string& type) const;
    const std::string& getIcon(const std::string& type) const;
    const std::string& getIconExtraLarge(const std::string& type) const;
    // Whether the type has icons at all ("xpEvent" only while an event with XP runs).
    bool hasIcon(const std::string& type) const { return m_currencyToIconLarge.count(type) > 0; }
    // Whether the type has an extra-large icon (the vouchers have none).
    bool hasIconExtraLarge(const std::string& type) const { return m_currencyToIconExtraLarge.count(type) > 0; }
    const std::string& getTooltip(const std::string& type) const;
    std::string getNoSourcesReason(const std::string& type) const;

    // Worth: the premium cost of an amount (ceiling of amount ÷ the type's rate at the local
    // player's level; fatal for a type without a rate), and its regular-currency worth.
    static int64_t premiumEquivalent(const std::string& type, int64_t amount);
    static int64_t regularEquivalent(const std::string& type, int64_t amount);

    // Pickups: how many doobers show a non-premium amount (premium: the amount itself), and the
    // premium shards of an amount as value per shard → count (other types: {1 → amount}).
    int64_t dooberCount(const std::string& type, int64_t amount) const;
    std::map<int32_t, int32_t> splitIntoShards(const std::string& type, int32_t amount) const;

    // Sprites: the type's large, medium or small icon by the sprite's larger side (> 20, > 13,
    // else), loaded at once; the child form finds the named sprite below the node first.
    void setCurrencyIcon(Sprite* sprite, const std::string& type) const;
    void setChildCurrencyIcon(sg::Node* node, const std::string& childName, const std::string& type) const;

    const std::vector<int64_t>& currencyThresholds() const { return m_currencyThresholds; }
    const std::map<int32_t, int32_t>& shardThresholds() const { return m_shardThresholds; }
    const Lifetime& lifetime() const { return m_lifetime; }

private:
    ZOCurrencies() = default;

    // Names from the token (and its "_PLURAL"), then small, medium, large and extra-large icons
    // from the record's keys.
    void writeEventEntry(const std::string& type, const std::string& nameToken, const JsonMap& record,
                         const std::array<const char*, 4>& iconKeys);
    // The value per shard of an amount of premium currency.
    int32_t valuePerShard(int32_t amount) const;
    static const std::string& lookup(const std::map<std::string, std::string>& map, const std::string& type,
                                     const char* message);

    Lifetime m_lifetime;
    std::map<std::string, std::string> m_currencyToName;
    std::map<std::string, std::string> m_currencyToNamePlural;
    std::map<std::string, std::string> m_currencyToIconSmall;
    std::map<std::string, std::string> m_currencyToIconMedium;
    std::map<std::string, std::string> m_currencyToIconLarge;
    std::map<std::string, std::string> m_currencyToIconExtraLarge;
    std::map<std::string, std::string> m_currencyToTooltip;
    std::map<std::string, std::string> m_currencyToNoSourcesReason;
    std::vector<int64_t> m_currencyThresholds;
    std::map<int32_t, int32_t> m_shardThresholds;
};

}  // namespace Vrn
