#include "model/WalletPrice.h"

#include "Wallet.pb.h"
#include "common/DLog.h"
#include "model/Wallet.h"

namespace Vrn {

namespace {

const Wallet::CurrencyTypes& types() { return Wallet::getCurrencyTypes(); }

}  // namespace

WalletPrice::WalletPrice() : _amounts(types().names().size(), 0) {}

WalletPrice::WalletPrice(const std::string& name, int64_t amount) : WalletPrice() {
    setAmount(name, amount, true);
}

void WalletPrice::setAmount(const std::string& name, int64_t amount, bool mustExist) {
    if (amount < 0) {
        VRN_FAIL("WalletPrice:setAmount: can't create WalletPrice with negative currency amount %lld for type %s",
                 static_cast<long long>(amount), name.c_str());
    }
    const int index = types().findIndex(name);
    if (index < 0 || static_cast<std::size_t>(index) >= _amounts.size()) {
        if (mustExist) VRN_FAIL("Tried to set invalid currency type %s!", name.c_str());
        return;
    }
    _amounts[index] = amount;
}

void WalletPrice::addAmount(const std::string& name, int64_t delta, bool mustExist) {
    const int index = types().findIndex(name);
    if (index < 0 || static_cast<std::size_t>(index) >= _amounts.size()) {
        if (mustExist) VRN_FAIL("Tried to set invalid currency type %s!", name.c_str());
        return;
    }
    int64_t sum = 0;
    const bool wrapped = __builtin_add_overflow(_amounts[index], delta, &sum);
    if (delta > 0 && wrapped) {
        VRN_FAIL("WalletPrice::addAmount: Resultant sum is lower than the original value. Perhaps we overflowed?");
    }
    if (delta < 0 && wrapped) {
        VRN_FAIL("WalletPrice::addAmount: Resultant sum is higher than the original value. Perhaps we underflowed?");
    }
    _amounts[index] = sum;
}

int64_t WalletPrice::getAmount(const std::string& name, bool mustExist) const {
    const int index = types().findIndex(name);
    if (index < 0 || static_cast<std::size_t>(index) >= _amounts.size()) {
        if (mustExist) VRN_FAIL("Tried to get invalid currency type %s!", name.c_str());
        return 0;
    }
    return _amounts[index];
}

WalletPrice& WalletPrice::operator+=(const WalletPrice& other) {
    const std::size_t n = std::min(_amounts.size(), other._amounts.size());
    for (std::size_t i = 0; i < n; ++i) {
        const int64_t delta = other._amounts[i];
        int64_t sum = 0;
        const bool wrapped = __builtin_add_overflow(_amounts[i], delta, &sum);
        if (delta > 0 && wrapped) {
            VRN_FAIL("WalletPrice::operator+=: Resultant sum is lower than the original value. Perhaps we overflowed?");
        }
        if (delta < 0 && wrapped) {
            VRN_FAIL("WalletPrice::operator+=: Resultant sum is higher than the original value. Perhaps we underflowed?");
        }
        _amounts[i] = sum;
    }
    return *this;
}

WalletPrice WalletPrice::operator+(const WalletPrice& other) const {
    WalletPrice sum(*this);
    sum += other;
    return sum;
}

bool WalletPrice::isZero() const {
    for (int64_t a : _amounts) {
        if (a != 0) return false;
    }
    return true;
}

WalletPrice WalletPrice::scaled(int64_t minimum, double factor) const {
    WalletPrice out(*this);
    for (int64_t& a : out._amounts) {
        if (a == 0) continue;
        const int64_t s = static_cast<int64_t>(static_cast<double>(a) * factor + 0.5);
        a = std::max(minimum, s);
    }
    return out;
}

std::pair<std::string, int64_t> WalletPrice::getFirstCurrencyType() const {
    const auto& names = types().names();
    const std::size_t n = std::min(_amounts.size(), names.size());
    for (std::size_t i = 0; i < n; ++i) {
        if (_amounts[i] != 0) return {names[i], _amounts[i]};
    }
    return {names.empty() ? std::string() : names.front(), 0};
}

int WalletPrice::countPositive() const {
    int count = 0;
    for (int64_t a : _amounts) {
        if (a > 0) ++count;
    }
    return count;
}

std::set<std::string> WalletPrice::getNonZeroTypes() const {
    const auto& names = types().names();
    const std::size_t n = std::min(_amounts.size(), names.size());
    std::set<std::string> out;
    for (std::size_t i = 0; i < n; ++i) {
        if (_amounts[i] > 0) out.insert(names[i]);
    }
    return out;
}

void WalletPrice::save(KestrinMessages::WalletPrice& msg) const {
    const auto& names = types().names();
    // Checked before anything is written, so a refused save leaves the message as it was.
    for (std::size_t i = 0; i < names.size() && i < _amounts.size(); ++i) {
        if (_amounts[i] < 0) {
            VRN_FAIL("Aborting save WalletPrice with %s = %lld", names[i].c_str(), static_cast<long long>(_amounts[i]));
        }
    }
    for (std::size_t i = 0; i < names.size(); ++i) {
        const int64_t amount = i < _amounts.size() ? _amounts[i] : 0;
        auto* entry = msg.add_amounts();
        entry->set_key(names[i]);
        entry->set_value(amount);
    }
}

void WalletPrice::load(const KestrinMessages::WalletPrice& msg) {
    for (const auto& entry : msg.amounts()) {
        const std::size_t index = types().getIndex(entry.key());
        if (index < _amounts.size()) _amounts[index] = entry.value();
    }
}

}  // namespace Vrn
