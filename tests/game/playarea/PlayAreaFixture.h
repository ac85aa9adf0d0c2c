#pragma once
// Play-area test helpers: configuration sections from JSON text, and the failure a call raises.

#include <string>

#include "common/JsonMap.h"
#include "core/ConfigurationSet.h"
#include "support/FailureText.h"

namespace PlayAreaTest {

using Vrn::TestSupport::failure;

// Sets a JSON section (an object, else an array).
inline void section(const char* name, const std::string& json)
{
    auto& set = Vrn::ConfigurationSet::getInstance();
    const Vrn::JsonMap object(json);
    if (!object.isEmpty())
        set.setSection(name, object.node());
    else
        set.setSection(name, Vrn::JsonArray(json).node());
}

}  // namespace PlayAreaTest
