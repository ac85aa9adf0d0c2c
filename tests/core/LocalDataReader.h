#pragma once
// The foundation's file reader for tests: files below one folder that the test sets.

#include <filesystem>
#include <string>
#include <string_view>

#include "support/FileText.h"

namespace Vrn::TestSupport {

inline std::filesystem::path& localDataRoot()
{
    static std::filesystem::path root;
    return root;
}

// For Hooks::registry().readFile: the named file below localDataRoot().
inline bool readLocalData(std::string& out, std::string_view name)
{
    return readFileInto(localDataRoot() / std::string(name), out);
}

}  // namespace Vrn::TestSupport
