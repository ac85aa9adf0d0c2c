#pragma once
// The download queue's file transfers on libcurl, driven without threads from poll() on the main
// thread. Each download streams an HTTP GET into a uniquely named temporary file beside the target
// ("<target>_XXXXXX.tmp"), checks the MD5 of what arrived against the response's "ETag", and moves
// it into place. Exactly one result per download:
//   0 stored (status 200), 1 past the transfer size limit, 2 empty file, 4 status other than 200
//   (with the status), 5 connection failed, 6 "ETag is not available." or "ETag/MD5 mismatch.",
//   7 an existing target could not be removed, 8 the move failed.
// Every failure removes the temporary file.

#include <memory>

#include "core/Download/DownloadPlatform.h"

namespace Vrn::PlatformUtils {

std::unique_ptr<DownloadPlatform> makeHttpDownload();

}  // namespace Vrn::PlatformUtils
