#include "PlatformTransfers.h"

#include "HttpDownload.h"
#include "HttpPolicy.h"
#include "HttpWebTransport.h"
#include "core/Download/DownloadPlatform.h"
#include "core/WebTransport.h"

namespace Vrn::PlatformUtils {

void registerTransfers()
{
    DownloadPlatform::setHttpFactory(&makeHttpDownload);
    WebTransport::setTransport(&HttpWebTransport::instance());
}

void setPinnedPublicKeys(const std::string& host, const std::string& hashes)
{
    HttpPolicy::setPinnedPublicKeys(host, hashes);
}

}  // namespace Vrn::PlatformUtils
