#pragma once
// Redemption of store codes. Least form until code redemption comes: the entries asked for are
// kept in order and nothing is redeemed.

#include <string>
#include <vector>

namespace Vrn {

class GoogleCodeRedemption {
public:
    static GoogleCodeRedemption& instance();

    void redeem(const std::string& entryId) { m_requests.push_back(entryId); }
    const std::vector<std::string>& requests() const { return m_requests; }
    void reset() { m_requests.clear(); }

private:
    std::vector<std::string> m_requests;
};

}  // namespace Vrn
