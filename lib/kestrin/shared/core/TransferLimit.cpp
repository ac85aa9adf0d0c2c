#include "core/TransferLimit.h"

#include <atomic>

namespace Vrn::TransferLimit {
namespace {

std::atomic<uint64_t> g_maxBytes{kDefaultMaxBytes};

}  // namespace

uint64_t maxBytes()
{
    return g_maxBytes.load(std::memory_order_relaxed);
}

void setMaxBytes(uint64_t bytes)
{
    g_maxBytes.store(bytes ? bytes : kDefaultMaxBytes, std::memory_order_relaxed);
}

std::string exceededMessage(uint64_t limit)
{
    return "larger than the limit of " + std::to_string(limit) + " bytes";
}

}  // namespace Vrn::TransferLimit
