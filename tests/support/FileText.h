#pragma once
// Whole-file reads for checks on what the code under test wrote.

#include <filesystem>
#include <string>

namespace Vrn::TestSupport {

// The file's bytes; empty when it is missing or unreadable.
std::string readFileText(const std::filesystem::path& path);
// Puts the file's bytes in out; false (out untouched) when it cannot be opened.
bool readFileInto(const std::filesystem::path& path, std::string& out);

}  // namespace Vrn::TestSupport
