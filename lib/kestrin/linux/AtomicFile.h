#pragma once

#include <filesystem>
#include <string>

#include <nlohmann/json_fwd.hpp>

namespace Vrn::PlatformUtils {

// The JSON object stored at path; empty when there is no file. A file that is not a JSON object is
// moved aside (to "<name>.corrupt") so that the next write does not destroy it, and movedAside is set.
nlohmann::json loadJsonObjectFile(const std::filesystem::path& path, bool& movedAside);

struct AtomicWriteResult {
    enum Stage { Done, CannotCreate, CannotWrite };
    Stage stage = Done;
    int error = 0;  // errno of the failure
    explicit operator bool() const { return stage == Done; }
};

// Replaces path with text through a temporary file beside it (written, synced, renamed), so that
// readers see the old or the new content whole. The parent folder is created if needed; with
// privateFolder it is set to 0700 and the file to 0600.
AtomicWriteResult writeFileAtomically(const std::filesystem::path& path, const std::string& text,
                                      bool privateFolder);

}  // namespace Vrn::PlatformUtils
