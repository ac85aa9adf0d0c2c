#include "core/FileCacheAccess.h"

#include "core/FileCacheManager.h"

namespace Vrn {
namespace {
FileCacheManager* g_override = nullptr;
}

FileCacheManager& fileCache()
{
    return g_override ? *g_override : FileCacheManager::getInstance();
}

ScopedFileCache::ScopedFileCache(FileCacheManager& cache) : m_previous(g_override)
{
    g_override = &cache;
}

ScopedFileCache::~ScopedFileCache()
{
    g_override = m_previous;
}

}  // namespace Vrn
