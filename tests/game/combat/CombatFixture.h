#pragma once
// Combat test helpers: configuration sections set from JSON text, and failure messages.

#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>

#include "common/JsonMap.h"
#include "core/ConfigurationSet.h"

namespace CombatTest {

// Sets a JSON section (an object, else an array).
inline void section(const char* name, const std::string& json)
{
    auto& set = Vrn::ConfigurationSet::getInstance();
    const Vrn::JsonMap object(json);
    if (!object.isEmpty()) set.setSection(name, object.node());
    else set.setSection(name, Vrn::JsonArray(json).node());
}

// The message of the failure the call raises; empty when it raises none.
inline std::string failure(const std::function<void()>& call)
{
    try {
        call();
    } catch (const std::runtime_error& error) {
        return error.what();
    }
    return {};
}

}  // namespace CombatTest
