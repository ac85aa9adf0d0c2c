#include "common/Version.h"

#include "common/DLog.h"
#include "common/StringUtils.h"

namespace Vrn {

namespace {

constexpr uint64_t kFirstComponentLine = 55;
constexpr uint64_t kSecondComponentLine = 56;

uint32_t readComponent(const std::string& component, uint64_t line)
{
    uint32_t value = 0;
    if (!Version::parseComponent(component, value)) {
        const std::string message =
            Log::formatAssertion("Invalid conversion from '%s'", __FILE__, line, component.c_str());
        Log::raiseAssertion(message, __FILE__, line);
    }
    return value;
}

bool isBlank(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

}  // namespace

Version::Version(const std::string& text)
{
    StringUtils::split(text, '.', m_components);
}

std::string Version::toString() const
{
    return StringUtils::join(m_components, ".");
}

bool Version::parseComponent(const std::string& component, uint32_t& value)
{
    if (component.empty()) {
        value = 0;
        return true;
    }
    std::size_t i = 0;
    while (i < component.size() && isBlank(component[i])) ++i;
    bool negative = false;
    if (i < component.size() && (component[i] == '+' || component[i] == '-')) negative = component[i++] == '-';
    uint64_t magnitude = 0;
    std::size_t digits = 0;
    for (; i < component.size() && component[i] >= '0' && component[i] <= '9'; ++i, ++digits) {
        magnitude = magnitude * 10 + uint64_t(component[i] - '0');
        if (magnitude > UINT32_MAX) return false;
    }
    if (digits == 0) return false;
    value = negative ? uint32_t(0u - uint32_t(magnitude)) : uint32_t(magnitude);
    return true;
}

int Version::compare(const Version& first, const Version& second)
{
    const auto& a = first.m_components;
    const auto& b = second.m_components;
    for (std::size_t i = 0;; ++i) {
        if (i >= a.size()) return i < b.size() ? -1 : 0;
        if (i >= b.size()) return 1;
        const uint32_t va = readComponent(a[i], kFirstComponentLine);
        const uint32_t vb = readComponent(b[i], kSecondComponentLine);
        if (va != vb) return va < vb ? -1 : 1;
        const std::size_t common = std::min(a[i].size(), b[i].size());
        for (std::size_t k = 0; k < common; ++k) {
            const auto ca = static_cast<unsigned char>(a[i][k]);
            const auto cb = static_cast<unsigned char>(b[i][k]);
            if (ca != cb) return ca < cb ? -1 : 1;
        }
        if (a[i].size() != b[i].size()) return a[i].size() < b[i].size() ? -1 : 1;
    }
}

}  // namespace Vrn
