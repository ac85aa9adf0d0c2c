#pragma once
// One configured game sound of the section "Sounds": its id and file; the other fields are read
// and kept (every sound plays once, from its start, at full gain).

#include <cstdint>
#include <string>

#include "model/ModelObject.h"

namespace Vrn {

class ZOSound : public ModelObject {
public:
    void initFromJson(const JsonMap& config) override;

    std::string soundId;
    std::string filename;
    float startPosition = 0.0f;
    float endPosition = 0.0f;
    int32_t loops = 1;
    int32_t weight = 0;
    bool needed = false;
};

}  // namespace Vrn
