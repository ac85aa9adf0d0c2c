#pragma once
// Memory and storage figures of the device and the process, in bytes.

#include <cstdint>

namespace Vrn::DeviceStats {

// Resident size of this process; 0 when it cannot be read.
uint64_t residentMemory();
// Free physical memory.
uint64_t freeMemory();
// Installed physical memory.
uint64_t physicalMemory();
// Bytes held by the file cache (0 before the cache has registered itself).
uint64_t fileCacheSize();
// Free space and size of the file system that holds the home directory; 0 when it cannot be read.
uint64_t freeDiskSpace();
uint64_t diskSize();

}  // namespace Vrn::DeviceStats
