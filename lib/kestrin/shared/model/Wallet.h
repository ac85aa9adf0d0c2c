#pragma once
// The player's purse: per currency type a bought pool (confirmed by the server), a client pool
// (credited by the client for its own purchases), an earned pool, each with its spent counter,
// and the unspent worth of purchased currency in cents.

#include <cstdint>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "model/WalletPrice.h"

namespace KestrinMessages {
class Wallet;
}

namespace Vrn {

class JsonMap;

class Wallet {
public:
    // The process-wide list of currency types, fixed at engine start.
    class CurrencyTypes {
    public:
        // Replaces every type with the given (name, currency id) pairs, in order.
        void setTypes(const std::vector<std::pair<std::string, int32_t>>& types);
        void setPurchaseDescriptions(const std::map<std::string, std::string>& descriptions);

        // Position of the name; fatal when unregistered.
        std::size_t getIndex(const std::string& name) const;
        // Position of the name, or -1.
        int findIndex(const std::string& name) const;
        int32_t getMapping(const std::string& name) const;
        // The first name in registry order with that id, or "".
        std::string getTypeForMapping(int32_t id) const;

        const std::vector<std::string>& names() const { return _names; }
        const std::map<std::string, std::string>& purchaseDescriptions() const { return _purchaseDescriptions; }
        const std::map<std::string, int32_t>& mappings() const { return _mappings; }

    private:
        std::vector<std::string> _names;
        std::map<std::string, std::string> _purchaseDescriptions;
        std::map<std::string, int32_t> _mappings;
    };

    struct LatentTransaction {
        std::string transactionId;
        int64_t timestamp = 0;
        int64_t timeout = 0;
        std::string purchaseType;
        WalletPrice fromBought;
        WalletPrice fromEarned;
    };

    struct canSpendResult {
        bool canSpend = false;
        std::string purchaseType;
        WalletPrice missing;  // per type, how far the balance falls short
    };

    struct spendResult {
        bool success = false;
        std::string purchaseType;
        WalletPrice fromBought;
        WalletPrice fromEarned;
        WalletPrice fromClient;
        WalletPrice worthSpent;  // cents of worth released
        // More than one type taken from bought and earned together.
        bool isMultiCurrency() const;
    };

    static CurrencyTypes& getCurrencyTypes();
    static const std::vector<std::string>& currencyTypes(const CurrencyTypes& types = getCurrencyTypes());

    Wallet() = default;
    virtual ~Wallet() = default;

    void earn(const WalletPrice& price);
    void addClientPurchase(const WalletPrice& price, const WalletPrice& worth);
    // direction 1 moves worth from "regular" to "premium", 0 the other way, at most limit.
    void addConvertedPurchase(const WalletPrice& price, int direction, int64_t limit);
    void addBoughtWorth(const WalletPrice& worth);
    // Applies the server's purchase summary ("Currency" and "CurrencyWorth" by currency id).
    void applyTransactionSummary(const JsonMap& summary);

    canSpendResult canSpend(const WalletPrice& price, const std::string& purchaseType) const;
    spendResult spend(const WalletPrice& price, const std::string& purchaseType);
    // order 1 takes bought, then client, then earned; order 0 earned, then bought, then client.
    spendResult spendInOrder(const WalletPrice& price, int order, const std::string& purchaseType);

    int64_t balanceAt(std::size_t index) const;
    int64_t getAmount(const std::string& name) const;
    WalletPrice getBalance() const;

    // Zeroes the earned pool of a non-basic type.
    void clearCurrency(const std::string& name);
    void validateAndNotify();

    void save(KestrinMessages::Wallet& msg) const;
    void load(const KestrinMessages::Wallet& msg);

    const WalletPrice& bought() const { return _bought; }
    const WalletPrice& boughtSpent() const { return _boughtSpent; }
    const WalletPrice& earned() const { return _earned; }
    const WalletPrice& earnedSpent() const { return _earnedSpent; }
    const WalletPrice& boughtWorth() const { return _boughtWorth; }
    const WalletPrice& client() const { return _client; }
    const WalletPrice& clientSpent() const { return _clientSpent; }
    const std::map<std::string, LatentTransaction>& latentTransactions() const { return _latentTransactions; }

private:
    WalletPrice _bought;
    WalletPrice _boughtSpent;
    WalletPrice _earned;
    WalletPrice _earnedSpent;
    WalletPrice _boughtWorth;
    WalletPrice _client;
    WalletPrice _clientSpent;
    std::map<std::string, LatentTransaction> _latentTransactions;
};

// Posted after every validated change of a wallet.
struct WalletChangedNote {
    Wallet* wallet = nullptr;
};

}  // namespace Vrn
