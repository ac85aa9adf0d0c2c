#include "AtomicFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

namespace Vrn::PlatformUtils {

nlohmann::json loadJsonObjectFile(const std::filesystem::path& path, bool& movedAside)
{
    movedAside = false;
    std::ifstream in(path, std::ios::binary);
    if (!in) return nlohmann::json::object();
    std::stringstream text;
    text << in.rdbuf();
    nlohmann::json stored = nlohmann::json::parse(text.str(), nullptr, false);
    if (stored.is_object()) return stored;
    movedAside = true;
    std::error_code ec;
    std::filesystem::rename(path, path.string() + ".corrupt", ec);
    return nlohmann::json::object();
}

AtomicWriteResult writeFileAtomically(const std::filesystem::path& path, const std::string& text,
                                      bool privateFolder)
{
    std::error_code ec;
    std::filesystem::create_directories(path.parent_path(), ec);
    if (privateFolder) ::chmod(path.parent_path().c_str(), 0700);
    std::string tempName = path.string() + ".XXXXXX";
    const int fd = ::mkstemp(tempName.data());  // created 0600
    if (fd < 0) return {AtomicWriteResult::CannotCreate, errno};
    if (privateFolder) ::fchmod(fd, 0600);
    bool ok = true;
    for (std::size_t done = 0; ok && done < text.size();) {
        const ssize_t n = ::write(fd, text.data() + done, text.size() - done);
        if (n < 0 && errno == EINTR) continue;
        ok = n > 0;
        if (ok) done += static_cast<std::size_t>(n);
    }
    ok = ok && ::fsync(fd) == 0;
    ok = (::close(fd) == 0) && ok;
    if (ok && std::rename(tempName.c_str(), path.c_str()) == 0) return {};
    const int error = errno;
    ::unlink(tempName.c_str());
    return {AtomicWriteResult::CannotWrite, error};
}

}  // namespace Vrn::PlatformUtils
