#include "PlatformUtils.h"

#include <cstdio>

#include "PlatformSentry.h"
#include "common/Hooks.h"
#include "core/FileCacheManager.h"

namespace Vrn::PlatformUtils {

void consoleLog(const char* text)
{
    std::fprintf(stderr, "%s\n", text);
}

void registerFoundationHooks()
{
    auto& hooks = Hooks::registry();
    hooks.consoleLog = consoleLog;
    hooks.reportAssert = [](const std::string& message, const char* file, uint64_t line) {
        PlatformSentry::reportAssert(message, file, line);
    };
    hooks.fileCacheSize = [] { return FileCacheManager::getInstance().totalSize(); };
}

}  // namespace Vrn::PlatformUtils
