#include "PlatformWebView.h"

#include <mutex>

#include "PlatformLinks.h"
#include "common/DLog.h"
#include "common/UrlTemplate.h"

namespace Vrn::PlatformUtils {

namespace {

struct WebView {
    std::mutex mutex;
    bool open = false;
    std::string url;
    std::function<void()> closed;
};

WebView& view()
{
    static WebView v;
    return v;
}

}  // namespace

void openWebView(const std::string& link)
{
    const std::string url = UrlTemplate::expand(link);
    if (isWebViewOpen()) closeWebView();
    std::lock_guard lock(view().mutex);
    view().open = true;
    view().url = url;
    VRN_LOG_INFO("web view: %s", url.c_str());
}

void closeWebView()
{
    std::function<void()> callback;
    {
        std::lock_guard lock(view().mutex);
        view().open = false;
        view().url.clear();
        callback = view().closed;
    }
    if (callback) callback();
}

void openWebPage(const std::string& link)
{
    openWebView(link);
}

void setWebViewClosedAction(std::function<void()> action)
{
    std::lock_guard lock(view().mutex);
    view().closed = std::move(action);
}

bool webViewShouldLoad(const std::string& url)
{
    if (url.compare(0, 7, "mailto:") == 0 || url.compare(0, 7, "MAILTO:") == 0) {
        openURL(url);
        return false;
    }
    std::lock_guard lock(view().mutex);
    if (view().open) view().url = url;
    return true;
}

bool isWebViewOpen()
{
    std::lock_guard lock(view().mutex);
    return view().open;
}

std::string webViewUrl()
{
    std::lock_guard lock(view().mutex);
    return view().url;
}

}  // namespace Vrn::PlatformUtils
