#pragma once
// What the fuzz targets share: a quiet log, a scratch folder for the readers that take a path,
// and the release pool drained after each input.

#include <cstddef>
#include <cstdint>
#include <string>
#include <stdexcept>
#include <string_view>

namespace Vrn::Fuzz {

// Drops the engine's log lines (the scene engine's go to standard output, which run.sh closes).
void quietLogs();

// Writes the bytes to the named file of this process's scratch folder and returns its path.
std::string writeScratchFile(const std::string& name, const uint8_t* data, std::size_t size);
// The scratch folder, with a trailing slash.
const std::string& scratchFolder();

// The input as text.
inline std::string_view text(const uint8_t* data, std::size_t size)
{
    return {reinterpret_cast<const char*>(data), size};
}

// Runs a reader. A raised assertion (std::runtime_error, how the engine refuses bad content
// where it asserts) is an answer, not a finding.
template <typename Read>
void refusalIsAnAnswer(Read&& read)
{
    try {
        read();
    } catch (const std::runtime_error&) {
    }
}

// Aborts with the message: a broken round trip is a finding like a crash.
[[noreturn]] void fail(const char* what, std::string_view first, std::string_view second);

}  // namespace Vrn::Fuzz
