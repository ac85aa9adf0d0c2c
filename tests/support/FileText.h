#pragma once
// Whole-file reads for checks on what the code under test wrote.

#include <filesystem>
#include <string>

namespace Vrn::TestSupport {

// The file's bytes; empty when it is missing or unreadable.
std::string readFileText(const std::filesystem::path& path);

}  // namespace Vrn::TestSupport
