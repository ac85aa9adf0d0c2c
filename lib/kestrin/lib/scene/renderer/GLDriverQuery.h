#pragma once
// Driver facts read from the GL context current on the calling thread.

#include "base/Configuration.h"

namespace sg {

class GLDriverQuery : public GraphicsDriverQuery {
public:
    const char* getString(uint32_t name) const override;
    int32_t getInteger(uint32_t name) const override;
};

}  // namespace sg
