#include "platform/linux/TextHelpers.h"

#include <cstdlib>
#include <cstring>

namespace sg {

double parseDecimal(const char* text) {
    if (!text) return 0.0;
    char buffer[256];
    std::strncpy(buffer, text, 255);
    buffer[255] = '\0';
    if (char* dot = std::strchr(buffer, '.')) {
        if (dot - buffer <= 247) dot[8] = '\0';
    }
    return std::atof(buffer);
}

}  // namespace sg
