#include "common/DeviceStats.h"

#include <pwd.h>
#include <sys/statvfs.h>
#include <sys/sysinfo.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "common/Hooks.h"

namespace Vrn::DeviceStats {
namespace {

bool readSysinfo(struct sysinfo& info)
{
    return sysinfo(&info) == 0;
}

std::string homeDirectory()
{
    if (const char* home = std::getenv("HOME"); home && home[0]) return home;
    if (const passwd* pw = getpwuid(getuid()); pw && pw->pw_dir) return pw->pw_dir;
    return {};
}

bool readHomeFileSystem(struct statvfs& info)
{
    const std::string home = homeDirectory();
    return !home.empty() && statvfs(home.c_str(), &info) == 0;
}

}  // namespace

uint64_t residentMemory()
{
    FILE* file = std::fopen("/proc/self/statm", "r");
    if (!file) return 0;
    unsigned long long totalPages = 0, residentPages = 0;
    const int read = std::fscanf(file, "%llu %llu", &totalPages, &residentPages);
    std::fclose(file);
    const long pageSize = sysconf(_SC_PAGESIZE);
    if (read != 2 || pageSize <= 0) return 0;
    return residentPages * static_cast<uint64_t>(pageSize);
}

uint64_t freeMemory()
{
    struct sysinfo info {};
    if (!readSysinfo(info)) return 0;
    return static_cast<uint64_t>(info.freeram) * info.mem_unit;
}

uint64_t physicalMemory()
{
    struct sysinfo info {};
    if (!readSysinfo(info)) return 0;
    return static_cast<uint64_t>(info.totalram) * info.mem_unit;
}

uint64_t fileCacheSize()
{
    const auto hook = Hooks::registry().fileCacheSize;
    if (!hook) return 0;
    const int64_t size = hook();
    return size > 0 ? static_cast<uint64_t>(size) : 0;
}

uint64_t freeDiskSpace()
{
    struct statvfs info {};
    if (!readHomeFileSystem(info)) return 0;
    return static_cast<uint64_t>(info.f_bavail) * info.f_frsize;
}

uint64_t diskSize()
{
    struct statvfs info {};
    if (!readHomeFileSystem(info)) return 0;
    return static_cast<uint64_t>(info.f_blocks) * info.f_frsize;
}

}  // namespace Vrn::DeviceStats
