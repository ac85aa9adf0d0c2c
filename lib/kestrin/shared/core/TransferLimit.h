#pragma once
// The largest body a transfer from a server may bring: a reply of the server API or a
// downloaded file. Past it the transfer fails with a clear error and what it received is
// dropped, so a faulty or hostile server cannot fill the memory or the disk. Read from any
// thread.

#include <cstdint>
#include <string>

namespace Vrn::TransferLimit {

// 64 MiB: far above the largest document or asset the game fetches.
inline constexpr uint64_t kDefaultMaxBytes = uint64_t(64) << 20;

uint64_t maxBytes();
// 0 restores the default.
void setMaxBytes(uint64_t bytes);

// "larger than the limit of N bytes", for the error of a transfer that went past it.
std::string exceededMessage(uint64_t limit);

}  // namespace Vrn::TransferLimit
