#pragma once
// An amount of currency: one signed 64-bit amount per registered currency type, in registry
// order. Sized when made; types are registered before any price exists.

#include <cstdint>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace KestrinMessages {
class WalletPrice;
}

namespace Vrn {

class WalletPrice {
public:
    WalletPrice();
    // A zero price holding amount of the named type (which must be registered).
    WalletPrice(const std::string& name, int64_t amount);

    // Never negative; an unregistered name is fatal when mustExist, else ignored.
    void setAmount(const std::string& name, int64_t amount, bool mustExist = true);
    // May leave a negative amount; a wrap-around is fatal.
    void addAmount(const std::string& name, int64_t delta, bool mustExist = true);
    // 0 for an unregistered name unless mustExist.
    int64_t getAmount(const std::string& name, bool mustExist = false) const;

    WalletPrice& operator+=(const WalletPrice& other);
    WalletPrice operator+(const WalletPrice& other) const;
    bool operator==(const WalletPrice& other) const = default;

    bool isZero() const;
    // Each non-zero amount a becomes max(minimum, trunc(a * factor + 0.5)).
    WalletPrice scaled(int64_t minimum, double factor) const;
    // The first type with a non-zero amount, else the first registered type with 0.
    std::pair<std::string, int64_t> getFirstCurrencyType() const;
    int countPositive() const;
    std::set<std::string> getNonZeroTypes() const;

    // Amounts by registry index.
    std::size_t size() const { return _amounts.size(); }
    int64_t at(std::size_t index) const { return _amounts.at(index); }
    void setAt(std::size_t index, int64_t amount) { _amounts.at(index) = amount; }
    const std::vector<int64_t>& amounts() const { return _amounts; }

    // One entry per registered type, zeros included; a negative amount is fatal.
    void save(KestrinMessages::WalletPrice& msg) const;
    // Each entry sets the amount of its type; types without an entry keep theirs.
    void load(const KestrinMessages::WalletPrice& msg);

private:
    std::vector<int64_t> _amounts;
};

}  // namespace Vrn
