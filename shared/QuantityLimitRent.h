#pragma once
// The rent kind that stops paying after a number of collections ("maxDrop"; none means it is
// expired from the start). A collection counts once however many payouts it pays.

#include <cstdint>
#include <string>

#include "Rent.h"

namespace Vrn {

class QuantityLimitRent : public Rent {
public:
    // Configuration: the rent's keys, then "maxDrop".
    void initFromJson(const JsonMap& record) override;

    // Saving: the rent's fields and field 4, the collections made.
    void saveValues(KestrinMessages::Rent& message) const override;
    void loadValues(const KestrinMessages::Rent& message) override;

    // Counts the collection, then pays.
    std::shared_ptr<Reward> collect(bool fastFinish) override;

    // "RENTBUILDING_EXPIRY_LABEL_COUNT" (or its plural) with the collections left.
    std::string expiryLabel() const override;

    int64_t maxDrop() const { return m_maxDrop; }
    int64_t collectionsMade() const { return m_collectionsMade; }

protected:
    // The collections made have reached "maxDrop".
    bool kindLimitReached() const override { return m_collectionsMade >= m_maxDrop; }

private:
    int64_t m_maxDrop = 0;
    int64_t m_collectionsMade = 0;
};

}  // namespace Vrn
