#pragma once
// Sets configuration sections from the default content's files, one file per section.

#include <initializer_list>
#include <string>

#include "common/JsonMap.h"
#include "core/ConfigurationSet.h"
#include "support/FileText.h"

namespace RosterTest {

// The name of the first section whose file is missing or empty; empty when every one was set.
inline std::string setShippedSections(std::initializer_list<const char*> names)
{
    auto& set = Vrn::ConfigurationSet::getInstance();
    for (const char* name : names) {
        const Vrn::JsonMap document(
            Vrn::TestSupport::readFileText(std::string(KESTRIN_RESOURCES_DIR "/config/") + name + ".json"));
        if (document.isEmpty()) return name;
        if (document.getType(name) == Vrn::JsonValueType::Array)
            set.setSection(name, document.getArray(name).node());
        else
            set.setSection(name, document.getMap(name).node());
    }
    return std::string();
}

}  // namespace RosterTest
