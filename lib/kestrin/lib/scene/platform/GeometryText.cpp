#include "platform/GeometryText.h"

#include "platform/linux/TextHelpers.h"

namespace sg {

namespace {

float number(const std::string& text) { return static_cast<float>(parseDecimal(text.c_str())); }

}  // namespace

bool splitPairForm(const std::string& text, std::vector<std::string>& pieces) {
    pieces.clear();
    if (text.empty()) return false;
    const auto open = text.find('{');
    const auto close = text.find('}');
    if (open == std::string::npos || close == std::string::npos || close < open) return false;
    const std::string inner = text.substr(open + 1, close - open - 1);
    if (inner.empty() || inner.find_first_of("{}") != std::string::npos) return false;
    size_t start = 0;
    for (;;) {
        const auto comma = inner.find(',', start);
        if (comma == std::string::npos) {
            pieces.push_back(inner.substr(start));
            break;
        }
        pieces.push_back(inner.substr(start, comma - start));
        start = comma + 1;
    }
    if (pieces.size() != 2 || pieces[0].empty() || pieces[1].empty()) {
        pieces.clear();
        return false;
    }
    return true;
}

Vec2 pointFromString(const std::string& text) {
    std::vector<std::string> pieces;
    if (!splitPairForm(text, pieces)) return Vec2();
    return Vec2(number(pieces[0]), number(pieces[1]));
}

Size sizeFromString(const std::string& text) {
    std::vector<std::string> pieces;
    if (!splitPairForm(text, pieces)) return Size();
    return Size(number(pieces[0]), number(pieces[1]));
}

Rect rectFromString(const std::string& text) {
    if (text.empty()) return Rect();
    const auto open = text.find('{');
    auto close = text.find('}');
    for (int i = 1; i < 3 && close != std::string::npos; ++i) close = text.find('}', close + 1);
    if (open == std::string::npos || close == std::string::npos || close < open) return Rect();
    const std::string inner = text.substr(open + 1, close - open - 1);
    const auto pointEnd = inner.find('}');
    if (pointEnd == std::string::npos) return Rect();
    const auto comma = inner.find(',', pointEnd);
    if (comma == std::string::npos) return Rect();
    std::vector<std::string> point, size;
    if (!splitPairForm(inner.substr(0, comma), point) || !splitPairForm(inner.substr(comma + 1), size)) return Rect();
    return Rect(number(point[0]), number(point[1]), number(size[0]), number(size[1]));
}

}  // namespace sg
