#include "common/JsonCache.h"

#include "common/DLog.h"
#include "common/Hooks.h"

namespace Vrn {

JsonCache& JsonCache::registry()
{
    static JsonCache cache;
    return cache;
}

const JsonMap& JsonCache::get(const std::string& fileName)
{
    const auto found = mFiles.find(fileName);
    if (found != mFiles.end()) return found->second;

    // The file cache manager registers its reader here (common does not see it).
    std::string text;
    const auto readFile = Hooks::registry().readFile;
    if (!readFile || !readFile(text, fileName)) text.clear();
    VRN_ASSERT(!text.empty(), "JSON file %s missing.", fileName.c_str());
    return mFiles.emplace(fileName, JsonMap(text)).first->second;
}

const JsonMap* JsonCache::find(const std::string& fileName) const
{
    const auto found = mFiles.find(fileName);
    return found == mFiles.end() ? nullptr : &found->second;
}

void JsonCache::erase(const std::string& fileName)
{
    mFiles.erase(fileName);
}

void JsonCache::clear()
{
    mFiles.clear();
}

}  // namespace Vrn
