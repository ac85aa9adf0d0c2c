#pragma once
// One tip of a waiting screen: the text it shows and how many whole seconds it stays before the
// next one. Copied by value.

#include <cstdint>
#include <string>
#include <utility>

#include "model/ModelObject.h"

namespace Vrn {

class ZOTip : public ModelObject {
public:
    ZOTip() = default;
    ZOTip(std::string text, int64_t duration) : text(std::move(text)), duration(duration) {}
    ZOTip(const ZOTip&) = default;
    ZOTip& operator=(const ZOTip&) = default;
    ~ZOTip() override;

    std::string text;
    int64_t duration = 0;
};

}  // namespace Vrn
