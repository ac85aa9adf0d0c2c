#pragma once
// The file cache that configuration, images and downloads go through: the process-wide one,
// or for the lifetime of an override (tests) another instance.

namespace Vrn {

class FileCacheManager;

FileCacheManager& fileCache();

// Routes fileCache() to the given cache while the object lives (main thread only).
class ScopedFileCache {
public:
    explicit ScopedFileCache(FileCacheManager& cache);
    ~ScopedFileCache();
    ScopedFileCache(const ScopedFileCache&) = delete;
    ScopedFileCache& operator=(const ScopedFileCache&) = delete;

private:
    FileCacheManager* m_previous;
};

}  // namespace Vrn
