#include "PlatformLinks.h"

#include <cctype>
#include <mutex>

#include "common/CLog.h"
#include "common/UrlTemplate.h"
#include "platform/linux/Application.h"

namespace Vrn::PlatformUtils {
namespace {

std::mutex g_mutex;
UrlOpener g_opener;
std::vector<std::string> g_opened;

// The scene application's opener: "xdg-open" with the URL as its one argument, no shell.
bool runDesktopOpener(const std::string& url)
{
    sg::Application* application = sg::Application::getInstance();
    return application && application->openUrl(url);
}

std::string schemeOf(const std::string& url)
{
    const auto colon = url.find(':');
    if (colon == std::string::npos || colon == 0) return std::string();
    std::string scheme;
    for (std::size_t i = 0; i < colon; ++i) {
        const unsigned char c = static_cast<unsigned char>(url[i]);
        if (!std::isalnum(c) && c != '+' && c != '-' && c != '.') return std::string();
        scheme += char(std::tolower(c));
    }
    return std::isalpha(static_cast<unsigned char>(scheme[0])) ? scheme : std::string();
}

}  // namespace

bool isOpenableUrl(const std::string& url)
{
    const std::string scheme = schemeOf(url);
    if (scheme == "mailto") return url.size() > 7;
    // A web link names its host.
    return (scheme == "http" || scheme == "https") && url.compare(scheme.size(), 3, "://") == 0 &&
           url.size() > scheme.size() + 3;
}

bool openURL(const std::string& link)
{
    const std::string url = UrlTemplate::expand(link);
    if (!isOpenableUrl(url)) {
        VRN_CLOG_NAMED(url.c_str(), "Refused to open the link %s: only http, https and mailto links are opened",
                       url.c_str());
        return false;
    }
    UrlOpener opener;
    {
        std::lock_guard lock(g_mutex);
        g_opened.push_back(url);
        opener = g_opener;
    }
    return opener ? opener(url) : runDesktopOpener(url);
}

void setUrlOpener(UrlOpener opener)
{
    std::lock_guard lock(g_mutex);
    g_opener = std::move(opener);
}

const std::vector<std::string>& openedUrls()
{
    return g_opened;
}

void clearOpenedUrls()
{
    std::lock_guard lock(g_mutex);
    g_opened.clear();
}

}  // namespace Vrn::PlatformUtils
