#pragma once
// The rent kind that stops paying at a calendar date ("expirationDate", month/day/year with an
// optional time, local unless marked "UTC" or "GMT"); it shows a clock counting down to it.

#include <cstdint>
#include <string>

#include "Rent.h"

namespace Vrn {

class DateLimitRent : public Rent {
public:
    // Configuration: the rent's keys, then the date (fatal when it does not parse).
    void initFromJson(const JsonMap& record) override;

    // Expiry
    // "RENTBUILDING_EXPIRY_LABEL_DATE" with the month and day as written.
    std::string expiryLabel() const override;
    // Seconds from now (server time) to the date, never below 0.
    double secondsUntilExpiry() const override;
    bool showsExpiryClock() const override { return true; }

    const std::string& expirationDate() const { return m_expirationDate; }
    int64_t expirationMoment() const { return m_expirationMoment; }

protected:
    // The date is set and the current time has reached it.
    bool kindLimitReached() const override;

private:
    std::string m_expirationDate;
    int64_t m_expirationMoment = 0;
};

}  // namespace Vrn
