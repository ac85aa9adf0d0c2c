#include "support/FuzzSupport.h"

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <stdexcept>

#include "common/Hooks.h"
#include "support/TempDir.h"

namespace Vrn::Fuzz {

void quietLogs()
{
    Hooks::registry().consoleLog = [](const char*) {};
}

const std::string& scratchFolder()
{
    static const TestSupport::TempDir folder;
    static const std::string path = folder.path().string() + "/";
    return path;
}

std::string writeScratchFile(const std::string& name, const uint8_t* data, std::size_t size)
{
    const std::string path = scratchFolder() + name;
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    if (!out) throw std::runtime_error("cannot write " + path);
    return path;
}

void fail(const char* what, std::string_view first, std::string_view second)
{
    std::fprintf(stderr, "%s\nfirst  (%zu bytes): %.*s\nsecond (%zu bytes): %.*s\n", what, first.size(),
                 int(first.size() > 2000 ? 2000 : first.size()), first.data(), second.size(),
                 int(second.size() > 2000 ? 2000 : second.size()), second.data());
    std::abort();
}

}  // namespace Vrn::Fuzz
