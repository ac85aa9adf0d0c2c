#include "AtomicFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <mutex>

#include <nlohmann/json.hpp>

namespace Vrn::PlatformUtils {
namespace {

std::mutex g_hookMutex;

ReadFailureHook& readFailureHook()
{
    static ReadFailureHook hook;
    return hook;
}

int injectedReadFailure(const std::filesystem::path& path)
{
    std::lock_guard lock(g_hookMutex);
    return readFailureHook() ? readFailureHook()(path) : 0;
}

constexpr const char* kTemporaryMark = ".tmp-";

// A temporary file of a writer of name: "<name>.tmp-XXXXXX" (or the older fixed "<name>.tmp").
bool isTemporaryOf(const std::string& entry, const std::string& name)
{
    if (entry == name + ".tmp") return true;
    const std::string prefix = name + kTemporaryMark;
    if (entry.size() != prefix.size() + 6 || entry.compare(0, prefix.size(), prefix) != 0) return false;
    for (std::size_t i = prefix.size(); i < entry.size(); ++i)
        if (!std::isalnum(static_cast<unsigned char>(entry[i]))) return false;
    return true;
}

}  // namespace

void removeStaleTemporaries(const std::filesystem::path& path)
{
    namespace fs = std::filesystem;
    const std::string name = path.filename().string();
    const auto now = fs::file_time_type::clock::now();
    std::error_code ec;
    for (fs::directory_iterator it(path.parent_path(), ec), end; !ec && it != end; it.increment(ec)) {
        const std::string entry = it->path().filename().string();
        if (!isTemporaryOf(entry, name)) continue;
        std::error_code timeError;
        const auto written = fs::last_write_time(it->path(), timeError);
        // A writer holds its temporary file for milliseconds; an old one was left by a run that died.
        if (!timeError && now - written > kStaleTemporaryAge) fs::remove(it->path(), timeError);
    }
}

void setReadFailureHookForTesting(ReadFailureHook hook)
{
    std::lock_guard lock(g_hookMutex);
    readFailureHook() = std::move(hook);
}

FileReadResult readFileWhole(const std::filesystem::path& path)
{
    FileReadResult result;
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        result.error = errno;
        // A file in place of a folder on the way also means there is no such file.
        const bool missing = result.error == ENOENT || result.error == ENOTDIR;
        result.status = missing ? FileReadResult::Missing : FileReadResult::Failed;
        return result;
    }
    if (const int injected = injectedReadFailure(path)) {
        ::close(fd);
        return {FileReadResult::Failed, injected, {}};
    }
    char buffer[65536];
    for (;;) {
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            result.error = errno;  // EISDIR for a folder, EIO for a bad disk
            ::close(fd);
            return {FileReadResult::Failed, result.error, {}};
        }
        if (n == 0) break;
        result.text.append(buffer, std::size_t(n));
    }
    ::close(fd);
    result.status = FileReadResult::Read;
    return result;
}

nlohmann::json loadJsonObjectFile(const std::filesystem::path& path, JsonFileLoad& load)
{
    load = {};
    const FileReadResult file = readFileWhole(path);
    if (file.status == FileReadResult::Missing) return nlohmann::json::object();
    if (file.status == FileReadResult::Failed) {
        load = {JsonFileLoad::Unreadable, file.error};
        return nlohmann::json::object();
    }
    nlohmann::json stored = nlohmann::json::parse(file.text, nullptr, false);
    if (stored.is_object()) {
        load.status = JsonFileLoad::Loaded;
        return stored;
    }
    load.status = JsonFileLoad::MovedAside;
    std::error_code ec;
    std::filesystem::rename(path, path.string() + ".corrupt", ec);
    return nlohmann::json::object();
}

AtomicWriteResult writeFileAtomically(const std::filesystem::path& path, const std::string& text,
                                      bool privateFolder, WriteMode mode)
{
    std::error_code ec;
    std::filesystem::create_directories(path.parent_path(), ec);
    if (privateFolder) ::chmod(path.parent_path().c_str(), 0700);
    std::string tempName = path.string() + kTemporaryMark + "XXXXXX";
    const int fd = ::mkostemp(tempName.data(), O_CLOEXEC);  // a unique name, created 0600
    if (fd < 0) return {AtomicWriteResult::CannotCreate, errno};
    if (privateFolder) ::fchmod(fd, 0600);
    int error = 0;
    for (std::size_t done = 0; !error && done < text.size();) {
        const ssize_t n = ::write(fd, text.data() + done, text.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) error = n < 0 ? errno : ENOSPC;
        else done += static_cast<std::size_t>(n);
    }
    if (!error && ::fsync(fd) != 0) error = errno;
    if (::close(fd) != 0 && !error) error = errno;
    if (!error) {
        if (mode == WriteMode::Replace) {
            if (std::rename(tempName.c_str(), path.c_str()) == 0) {
                removeStaleTemporaries(path);
                return {};
            }
            error = errno;
        } else {
            // link() never replaces: of two first runs, exactly one creates the file.
            const bool linked = ::link(tempName.c_str(), path.c_str()) == 0;
            error = linked ? 0 : errno;
            ::unlink(tempName.c_str());
            if (linked) removeStaleTemporaries(path);
            if (linked) return {};
            return {error == EEXIST ? AtomicWriteResult::AlreadyExists : AtomicWriteResult::CannotWrite, error};
        }
    }
    ::unlink(tempName.c_str());
    return {AtomicWriteResult::CannotWrite, error};
}

}  // namespace Vrn::PlatformUtils
