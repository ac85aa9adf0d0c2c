#pragma once
// The one mechanism for the program's small files: reading a file whole with a clear difference
// between "not there" and "there but unreadable", loading a JSON object file, and replacing or
// creating a file atomically through a uniquely named temporary file beside it.

#include <chrono>
#include <filesystem>
#include <functional>
#include <string>

#include <nlohmann/json_fwd.hpp>

namespace Vrn::PlatformUtils {

// --- reading ---

struct FileReadResult {
    enum Status { Read, Missing, Failed };
    Status status = Missing;
    int error = 0;  // errno of a failure
    std::string text;
    explicit operator bool() const { return status == Read; }
};

// The file's bytes. A file that is not there is Missing; one that exists but cannot be read
// (permissions, I/O error, a folder in its place) is Failed, never Missing.
FileReadResult readFileWhole(const std::filesystem::path& path);

// Tests only: when set, asked before every read; a non-zero errno makes the read of that path
// fail with it, as a file without read permission would for a user other than root.
using ReadFailureHook = std::function<int(const std::filesystem::path&)>;
void setReadFailureHookForTesting(ReadFailureHook hook);

struct JsonFileLoad {
    enum Status { Loaded, Missing, MovedAside, Unreadable };
    Status status = Missing;
    int error = 0;  // errno when Unreadable
    explicit operator bool() const { return status != Unreadable; }
};

// The JSON object stored at path; empty when there is no file. A file that is not a JSON object is
// moved aside (to "<name>.corrupt") so that the next write does not destroy it (MovedAside). A file
// that cannot be read is left alone (Unreadable): the caller must not write over it.
nlohmann::json loadJsonObjectFile(const std::filesystem::path& path, JsonFileLoad& load);

// --- writing ---

struct AtomicWriteResult {
    enum Stage { Done, CannotCreate, CannotWrite, AlreadyExists };
    Stage stage = Done;
    int error = 0;  // errno of the failure
    explicit operator bool() const { return stage == Done; }
};

enum class WriteMode {
    Replace,     // the file is replaced whole
    CreateOnly,  // the file is made only when absent (AlreadyExists otherwise, nothing written)
};

// Writes text through a uniquely named temporary file beside path (written, synced, then renamed
// or, for CreateOnly, linked), so that readers see the old or the new content whole and two
// writers never share a temporary file. The parent folder is created if needed; with
// privateFolder it is set to 0700 and the file to 0600.
AtomicWriteResult writeFileAtomically(const std::filesystem::path& path, const std::string& text,
                                      bool privateFolder, WriteMode mode = WriteMode::Replace);

// Removes temporary files of path ("<name>.tmp-XXXXXX") that earlier writers left behind (a run
// killed mid-write):
// those older than kStaleTemporaryAge, so that a writer at work beside this one keeps its own.
// Done after every successful write.
inline constexpr std::chrono::seconds kStaleTemporaryAge{60};
void removeStaleTemporaries(const std::filesystem::path& path);

}  // namespace Vrn::PlatformUtils
