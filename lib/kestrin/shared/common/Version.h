#pragma once
// Dotted version strings ("1.10.2") compared component by component: numeric value first, the
// text of the component breaking ties between equal values, and a longer version above its prefix.

#include <cstdint>
#include <string>
#include <vector>

namespace Vrn {

class Version {
public:
    // Every "." separates; empty components are kept ("" is one empty component).
    explicit Version(const std::string& text);

    std::string toString() const;
    const std::vector<std::string>& components() const { return m_components; }

    // Negative, 0 or positive as first is lower, equal or higher. A component that is not a
    // number raises "Invalid conversion from '%s'".
    static int compare(const Version& first, const Version& second);
    // An unsigned 32-bit value read as an input stream reads one (the empty component reads 0).
    static bool parseComponent(const std::string& component, uint32_t& value);

    // Ordering for maps keyed by version.
    bool operator<(const Version& other) const { return compare(*this, other) < 0; }

private:
    std::vector<std::string> m_components;
};

}  // namespace Vrn
