#pragma once
// Indexed access that fails as an assertion, naming the container and the index expression,
// when the index is outside the container.

#include <cstddef>
#include <cstdint>
#include <string>

#include "common/DLog.h"

namespace Vrn {

// Raises "Invalid key/index '<indexText>' with value '<value>' for container '<name>'", at the
// given file and line; the value is an index or a key, as text.
[[noreturn]] inline void raiseInvalidKey(const char* containerName, const char* indexText, const std::string& value,
                                         const char* file, uint64_t line)
{
    const std::string message = std::string("Invalid key/index '") + indexText + "' with value '" + value +
                                "' for container '" + containerName + "'";
    const std::string formatted = Log::formatAssertion("%s", file, line, message.c_str());
    Log::raiseAssertion(formatted, file, line);
}

template <class Container>
decltype(auto) checkedAt(Container& container, std::size_t index, const char* containerName, const char* indexText,
                         const char* file, uint64_t line)
{
    if (index >= container.size()) raiseInvalidKey(containerName, indexText, std::to_string(index), file, line);
    return container[index];
}

}  // namespace Vrn

// checkedAt with the container's and the index's own spelling and the calling file and line.
#define VRN_CHECKED_AT(container_, index_) \
    ::Vrn::checkedAt((container_), (index_), #container_, #index_, __FILE__, static_cast<uint64_t>(__LINE__))

// raiseInvalidKey at the calling file and line.
#define VRN_INVALID_KEY(containerName_, indexText_, value_) \
    ::Vrn::raiseInvalidKey((containerName_), (indexText_), (value_), __FILE__, static_cast<uint64_t>(__LINE__))
