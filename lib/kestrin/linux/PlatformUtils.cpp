#include "PlatformUtils.h"

#include <cstdio>

#include "PlatformLocale.h"
#include "PlatformSentry.h"
#include "common/Hooks.h"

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
    PlatformLocale::registerLocaleHooks();
}

}  // namespace Vrn::PlatformUtils
