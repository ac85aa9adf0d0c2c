#include "base/Logging.h"

#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace sg {

std::string formatString(const char* format, ...) {
    constexpr std::size_t kSize = 102400;
    char* buffer = static_cast<char*>(std::malloc(kSize));
    if (!buffer) return std::string();
    va_list args;
    va_start(args, format);
    std::vsnprintf(buffer, kSize, format, args);
    va_end(args);
    std::string out(buffer);
    std::free(buffer);
    return out;
}

void writeLog(const char* format, ...) {
    constexpr std::size_t kMaxChars = 16380;
    char buffer[kMaxChars + 2];
    va_list args;
    va_start(args, format);
    std::vsnprintf(buffer, kMaxChars + 1, format, args);
    va_end(args);
    std::strcat(buffer, "\n");
    std::fputs(buffer, stdout);
    std::fflush(stdout);
}

}  // namespace sg
