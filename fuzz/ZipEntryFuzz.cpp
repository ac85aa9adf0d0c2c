// Zip archives: every entry the central directory names (and a missing one) is read whole or
// refused, whatever sizes, methods and checksums the archive declares.

#include <unzip.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "platform/FileUtils.h"
#include "support/FuzzSupport.h"

namespace {

// Names of the archive's entries, at most a few (minizip only lists; the engine reads).
std::vector<std::string> entryNames(const std::string& path)
{
    std::vector<std::string> names;
    unzFile zip = unzOpen(path.c_str());
    if (!zip) return names;
    for (int status = unzGoToFirstFile(zip); status == UNZ_OK && names.size() < 8; status = unzGoToNextFile(zip)) {
        char name[512];
        unz_file_info info;
        if (unzGetCurrentFileInfo(zip, &info, name, sizeof name, nullptr, 0, nullptr, 0) == UNZ_OK)
            names.emplace_back(name);
    }
    unzClose(zip);
    return names;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    Vrn::Fuzz::quietLogs();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string path = Vrn::Fuzz::writeScratchFile("archive.zip", data, size);
    std::vector<std::string> names = entryNames(path);
    names.emplace_back("not-there");
    for (const std::string& name : names) {
        uint64_t length = 0;
        unsigned char* entry = sg::FileUtils::getInstance()->readFileFromZip(path, name, &length);
        if (!entry && length != 0) Vrn::Fuzz::fail("a refused entry has a size", name, "");
        std::free(entry);
    }
    return 0;
}
