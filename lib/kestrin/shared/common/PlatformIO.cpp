#include "common/PlatformIO.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>

#include "common/DLog.h"

namespace Vrn::PlatformIO {
namespace {

std::string homeDir()
{
    const char* home = std::getenv("HOME");
    return home && *home ? home : "/tmp";
}

std::string findBundle()
{
    if (const char* env = std::getenv("KESTRIN_BUNDLE_DIR"); env && *env) {
        std::string p = env;
        while (p.size() > 1 && p.back() == '/') p.pop_back();
        return p;
    }
    std::error_code ec;
    auto dir = std::filesystem::read_symlink("/proc/self/exe", ec).parent_path();
    for (int i = 0; !ec && i < 6 && !dir.empty(); ++i) {
        // A build tree's bundle holds the generated files with the committed ones linked beside
        // them, so it comes before a "resources" folder at the same level.
        for (const char* name : {"content/bundle", "resources"}) {
            auto candidate = dir / name;
            std::error_code missing;  // a folder that is not there ends nothing
            if (std::filesystem::is_directory(candidate, missing)) return candidate.string();
        }
        if (dir == dir.root_path()) break;
        dir = dir.parent_path();
    }
    return std::filesystem::current_path(ec).string() + "/resources";
}

std::string makeCachePath()
{
    const std::string legacy = appDirectory("XDG_DATA_HOME", ".local/share") + "/filesCache";
    const std::string cache = appDirectory("XDG_CACHE_HOME", ".cache") + "/filesCache";
    detail::prepareCachePath(legacy, cache);
    return cache;
}

}  // namespace

std::string appDirectory(const char* xdgVariable, const char* homeFallback)
{
    const char* v = std::getenv(xdgVariable);
    if (v && v[0] == '/') return std::string(v) + "/kestrin";
    return homeDir() + "/" + homeFallback + "/kestrin";
}

void detail::prepareCachePath(const std::string& legacy, const std::string& cache)
{
    std::error_code ec;
    std::filesystem::create_directories(std::filesystem::path(cache).parent_path(), ec);
    if (std::filesystem::exists(legacy, ec)) std::filesystem::rename(legacy, cache, ec);
    ::mkdir(cache.c_str(), 0777);
}

bool getDataFromPath(std::string& out, const std::string& path)
{
    out.clear();
    if (path.empty()) return false;
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        VRN_LOG_ERROR("PlatformIO::getDataFromPath unable to open %s: %s", path.c_str(), std::strerror(errno));
        return false;
    }
    struct stat st {};
    if (::fstat(fd, &st) != 0) {
        VRN_LOG_ERROR("PlatformIO::getDataFromPath unable to stat file %s: %s", path.c_str(), std::strerror(errno));
    } else {
        out.resize(static_cast<std::size_t>(st.st_size));
    }
    bool ok = false;
    if (!out.empty()) {
        // Read until the whole length is in (a single read may return less).
        std::size_t done = 0;
        errno = 0;
        while (done < out.size()) {
            const ssize_t n = ::read(fd, out.data() + done, out.size() - done);
            if (n < 0 && errno == EINTR) continue;
            if (n <= 0) break;
            done += static_cast<std::size_t>(n);
        }
        ok = done == out.size();
        if (!ok) {
            VRN_LOG_ERROR("PlatformIO::getDataFromPath unable to read file %s: %s", path.c_str(),
                          std::strerror(errno ? errno : EIO));
        }
    }
    ::close(fd);
    return ok;
}

void listDirectory(const std::string& path, const std::function<void(const std::string&)>& fn)
{
    DIR* dir = ::opendir(path.c_str());
    if (!dir) VRN_FAIL("Unable to open directory %s", path.c_str());
    while (const dirent* e = ::readdir(dir)) {
        if (e->d_name[0] == '.') continue;
        try {
            fn(e->d_name);
        } catch (...) {
            ::closedir(dir);
            throw;
        }
    }
    ::closedir(dir);
}

void listBundle(const std::function<void(const std::string&)>& fn)
{
    listDirectory(getBundlePath(), fn);
}

std::string getBundlePath()
{
    static const std::string path = findBundle();
    return path;
}

std::string getCachePath()
{
    static const std::string path = makeCachePath();
    return path;
}

int64_t getModificationTime(const std::string& path)
{
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0) return 0;
    return static_cast<int64_t>(st.st_mtim.tv_sec);
}

}  // namespace Vrn::PlatformIO
