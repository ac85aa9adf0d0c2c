#include "model/Wallet.h"

#include <algorithm>
#include <exception>

#include "Wallet.pb.h"
#include "common/DLog.h"
#include "common/JsonMap.h"
#include "common/Notif/NC.h"

namespace Vrn {

// ---- Currency types ----

void Wallet::CurrencyTypes::setTypes(const std::vector<std::pair<std::string, int32_t>>& types) {
    _names.clear();
    _mappings.clear();
    for (const auto& [name, id] : types) {
        _names.push_back(name);
        _mappings[name] = id;
    }
}

void Wallet::CurrencyTypes::setPurchaseDescriptions(const std::map<std::string, std::string>& descriptions) {
    _purchaseDescriptions = descriptions;
}

int Wallet::CurrencyTypes::findIndex(const std::string& name) const {
    for (std::size_t i = 0; i < _names.size(); ++i) {
        if (_names[i] == name) return static_cast<int>(i);
    }
    return -1;
}

std::size_t Wallet::CurrencyTypes::getIndex(const std::string& name) const {
    const int index = findIndex(name);
    if (index < 0) VRN_FAIL("No index found for currency type %s!", name.c_str());
    return static_cast<std::size_t>(index);
}

int32_t Wallet::CurrencyTypes::getMapping(const std::string& name) const {
    auto it = _mappings.find(name);
    if (it == _mappings.end()) VRN_FAIL("No mapping found for currency type %s!", name.c_str());
    return it->second;
}

std::string Wallet::CurrencyTypes::getTypeForMapping(int32_t id) const {
    for (const auto& [name, mapped] : _mappings) {
        if (mapped == id) return name;
    }
    return {};
}

Wallet::CurrencyTypes& Wallet::getCurrencyTypes() {
    static CurrencyTypes* registry = new CurrencyTypes();
    return *registry;
}

const std::vector<std::string>& Wallet::currencyTypes(const CurrencyTypes& types) { return types.names(); }

bool Wallet::spendResult::isMultiCurrency() const { return (fromBought + fromEarned).countPositive() > 1; }

// ---- Credits ----

void Wallet::earn(const WalletPrice& price) {
    _earned += price;
    validateAndNotify();
}

void Wallet::addClientPurchase(const WalletPrice& price, const WalletPrice& worth) {
    _client += price;
    _boughtWorth += worth;
}

void Wallet::addConvertedPurchase(const WalletPrice& price, int direction, int64_t limit) {
    _client += price;
    if (direction != 0 && direction != 1) return;
    const std::string from = direction == 1 ? "regular" : "premium";
    const std::string to = direction == 1 ? "premium" : "regular";
    const int64_t moved = std::min(limit, _boughtWorth.getAmount(from, true));
    _boughtWorth.addAmount(from, -moved, true);
    _boughtWorth.addAmount(to, moved, true);
}

void Wallet::addBoughtWorth(const WalletPrice& worth) { _boughtWorth += worth; }

void Wallet::applyTransactionSummary(const JsonMap& summary) {
    WalletPrice amounts;
    WalletPrice worth;
    const auto& types = getCurrencyTypes();
    bool hasCurrency = false;
    for (const std::string& category : summary.getKeys()) {
        if (summary.getType(category) != JsonValueType::Object) continue;
        const bool isCurrency = category == "Currency";
        const bool isWorth = category == "CurrencyWorth";
        if (!isCurrency && !isWorth) continue;
        hasCurrency = hasCurrency || isCurrency;
        const JsonMap items = summary.getMap(category);
        for (const std::string& key : items.getKeys()) {
            int32_t id = 0;
            if (!key.empty()) {
                std::size_t used = 0;
                try {
                    id = std::stoi(key, &used);
                } catch (const std::exception&) {
                    used = 0;
                }
                if (used == 0) VRN_FAIL("Invalid conversion from '%s'", key.c_str());
            }
            const std::string name = types.getTypeForMapping(id);
            if (name.empty()) continue;
            const bool detailed = items.getType(key) == JsonValueType::Object && !items.getMap(key).getKeys().empty();
            if (isCurrency) {
                const int64_t quantity = detailed ? items.getMap(key).getInt64Or("Q", 0) : items.getInt64Or(key, 0);
                amounts.addAmount(name, quantity, true);
            } else if (!detailed) {
                worth.addAmount(name, items.getInt64Or(key, 0), true);
            }
        }
    }
    // A summary without a "Currency" category says nothing about bought currency.
    if (hasCurrency) _bought = amounts;
    if (!worth.isZero()) _boughtWorth = worth;
    validateAndNotify();
}

// ---- Spending ----

int64_t Wallet::balanceAt(std::size_t index) const {
    return _bought.at(index) + _earned.at(index) + _client.at(index) - _boughtSpent.at(index) -
           _earnedSpent.at(index) - _clientSpent.at(index);
}

int64_t Wallet::getAmount(const std::string& name) const { return balanceAt(getCurrencyTypes().getIndex(name)); }

WalletPrice Wallet::getBalance() const {
    WalletPrice balance;
    for (std::size_t i = 0; i < balance.size(); ++i) balance.setAt(i, balanceAt(i));
    return balance;
}

Wallet::canSpendResult Wallet::canSpend(const WalletPrice& price, const std::string& purchaseType) const {
    if (getCurrencyTypes().names().empty()) VRN_FAIL("No currency types available");
    canSpendResult result;
    result.canSpend = true;
    result.purchaseType = purchaseType;
    for (std::size_t i = 0; i < price.size() && i < result.missing.size(); ++i) {
        const int64_t wanted = price.at(i);
        if (wanted < 0) VRN_FAIL("Cannot spend a negative amount of currency");
        const int64_t balance = balanceAt(i);
        if (wanted != 0 && balance < wanted) {
            result.missing.setAt(i, wanted - balance);
            result.canSpend = false;
        }
    }
    return result;
}

Wallet::spendResult Wallet::spend(const WalletPrice& price, const std::string& purchaseType) {
    return spendInOrder(price, 1, purchaseType);
}

Wallet::spendResult Wallet::spendInOrder(const WalletPrice& price, int order, const std::string& purchaseType) {
    spendResult result;
    result.purchaseType = purchaseType;
    if (!canSpend(price, std::string()).canSpend) return result;

    for (std::size_t i = 0; i < price.size(); ++i) {
        const int64_t c = price.at(i);
        if (c == 0) continue;
        const int64_t E = _earned.at(i) - _earnedSpent.at(i);
        const int64_t B = _bought.at(i) - _boughtSpent.at(i);
        const int64_t C = _client.at(i) - _clientSpent.at(i);
        int64_t t = 0, u = 0, e = 0;
        if (order == 1) {
            t = std::min(B, c);
            u = std::min(C, c - t);
            e = c - t - u;
        } else {
            e = std::min(E, c);
            t = std::min(B, c - e);
            u = c - e - t;
        }
        // The share of the worth that goes with the purchased currency spent, in whole cents,
        // rounded down; exact integer arithmetic so that spending all of it releases all of it.
        int64_t w = 0;
        if (B + C != 0) {
            const __int128 share = static_cast<__int128>(t + u) * _boughtWorth.at(i);
            __int128 q = share / (B + C);
            if ((share % (B + C) != 0) && ((share < 0) != (B + C < 0))) --q;
            w = static_cast<int64_t>(q);
        }
        if (c < 0 || t < 0 || u < 0 || e < 0 || w < 0) VRN_FAIL("Invalid spend in Wallet");
        _earnedSpent.setAt(i, _earnedSpent.at(i) + e);
        _boughtSpent.setAt(i, _boughtSpent.at(i) + t);
        _clientSpent.setAt(i, _clientSpent.at(i) + u);
        _boughtWorth.setAt(i, _boughtWorth.at(i) - w);
        result.fromEarned.setAt(i, e);
        result.fromBought.setAt(i, t);
        result.fromClient.setAt(i, u);
        result.worthSpent.setAt(i, w);
    }
    result.success = true;
    validateAndNotify();
    return result;
}

void Wallet::clearCurrency(const std::string& name) {
    if (name == "regular" || name == "premium") VRN_FAIL("Can't clear basic currency type '%s!'", name.c_str());
    _earned.setAmount(name, 0, true);
    _earnedSpent.setAmount(name, 0, true);
}

void Wallet::validateAndNotify() {
    const std::size_t n = getCurrencyTypes().names().size();
    for (std::size_t i = 0; i < n && i < _bought.size(); ++i) {
        if (_bought.at(i) < _boughtSpent.at(i)) VRN_FAIL("Invalid wallet bought");
        if (_earned.at(i) < _earnedSpent.at(i)) VRN_FAIL("Invalid wallet earned");
        if (_client.at(i) < _clientSpent.at(i)) VRN_FAIL("Invalid wallet client");
    }
    Notif::NC<Notif::Generic>::instance().post(WalletChangedNote{this});
}

// ---- Save form ----

void Wallet::save(KestrinMessages::Wallet& msg) const {
    _bought.save(*msg.mutable_bought());
    _boughtSpent.save(*msg.mutable_bought_spent());
    _earned.save(*msg.mutable_earned());
    _earnedSpent.save(*msg.mutable_earned_spent());
    _boughtWorth.save(*msg.mutable_bought_worth());
    _client.save(*msg.mutable_client());
    _clientSpent.save(*msg.mutable_client_spent());
    for (const auto& [id, tx] : _latentTransactions) {
        auto* out = msg.add_latent_transactions();
        out->set_transaction_id(tx.transactionId);
        out->set_timestamp(tx.timestamp);
        out->set_timeout(tx.timeout);
        out->set_purchase_type(tx.purchaseType);
        if (!tx.fromBought.isZero()) tx.fromBought.save(*out->mutable_from_bought());
        if (!tx.fromEarned.isZero()) tx.fromEarned.save(*out->mutable_from_earned());
    }
}

void Wallet::load(const KestrinMessages::Wallet& msg) {
    if (msg.has_bought()) _bought.load(msg.bought());
    if (msg.has_bought_spent()) _boughtSpent.load(msg.bought_spent());
    if (msg.has_earned()) _earned.load(msg.earned());
    if (msg.has_earned_spent()) _earnedSpent.load(msg.earned_spent());
    if (msg.has_bought_worth()) _boughtWorth.load(msg.bought_worth());
    if (msg.has_client()) _client.load(msg.client());
    if (msg.has_client_spent()) _clientSpent.load(msg.client_spent());
    for (const auto& in : msg.latent_transactions()) {
        LatentTransaction tx;
        tx.transactionId = in.transaction_id();
        tx.timestamp = in.timestamp();
        tx.timeout = in.timeout();
        tx.purchaseType = in.purchase_type();
        if (in.has_from_bought()) tx.fromBought.load(in.from_bought());
        if (in.has_from_earned()) tx.fromEarned.load(in.from_earned());
        _latentTransactions[tx.transactionId] = std::move(tx);
    }
}

}  // namespace Vrn
