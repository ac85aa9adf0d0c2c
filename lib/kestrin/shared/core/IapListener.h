#pragma once
// Receives the results of store purchases from the in-app purchase manager.

#include <string>

namespace Vrn {

class JsonMap;

class IapListener {
public:
    // After the server confirmed a purchase as successful, valid and new.
    virtual void onPurchaseVerified(const std::string& product, const std::string& transactionId) = 0;
    virtual void onPurchaseUpdated() = 0;
    // Right after onPurchaseVerified when the reply carries a transaction table.
    virtual void applyTransactions(const JsonMap& transactionTable) = 0;

protected:
    ~IapListener() = default;
};

}  // namespace Vrn
