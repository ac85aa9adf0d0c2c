// Property lists, XML and binary: read as a dictionary from memory and as an array from a file,
// or refused; no input may abort the process.

#include <string>

#include "platform/FileUtils.h"
#include "support/FuzzSupport.h"

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    Vrn::Fuzz::quietLogs();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size > 1 << 20) return 0;
    sg::FileUtils* files = sg::FileUtils::getInstance();
    const std::string path = Vrn::Fuzz::writeScratchFile("list.plist", data, size);
    Vrn::Fuzz::refusalIsAnAnswer([&] {
        const sg::ValueMap map = files->readDictionaryData(reinterpret_cast<const char*>(data), static_cast<int32_t>(size));
        if (!map.empty()) (void)sg::Value(map).getDescriptionText();
        (void)files->readArrayFile(path);
    });
    return 0;
}
