#pragma once
// JSON files read once through the file cache and kept as maps until the engine resets.

#include <map>
#include <string>

#include "common/JsonMap.h"

namespace Vrn {

class JsonCache {
public:
    static JsonCache& registry();

    // The map of the file, read and parsed on the first request; the reference stays valid
    // until clear(). A file that cannot be read fails an assertion and is not cached.
    const JsonMap& get(const std::string& fileName);
    // The map of a file already read, or null; nothing is read.
    const JsonMap* find(const std::string& fileName) const;
    // Forgets one file (its next request reads it again).
    void erase(const std::string& fileName);
    void clear();

private:
    JsonCache() = default;

    std::map<std::string, JsonMap> mFiles;
};

}  // namespace Vrn
