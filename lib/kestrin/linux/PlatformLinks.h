#pragma once
// Links the game opens outside itself (help pages, store pages, mail). Links come from
// configuration, script actions and server modals, so only "http", "https" and "mailto" links are
// opened; any other scheme is refused as a content error. A link is handed to the desktop's opener
// as one argument, never through a shell. Every opened link is recorded.

#include <functional>
#include <string>
#include <vector>

namespace Vrn::PlatformUtils {

// --- opening ---
// Expands the link (a plain URL or a link description) and opens it; false when refused or the
// opener fails.
bool openURL(const std::string& link);
// Whether the URL's scheme is one that may be opened.
bool isOpenableUrl(const std::string& url);

// --- the opener ---
// Receives the URL as one argument; default: the scene application's opener ("xdg-open" run
// with it, no shell), nothing without an application.
using UrlOpener = std::function<bool(const std::string& url)>;
// Empty restores the default.
void setUrlOpener(UrlOpener opener);
// The URLs handed to the opener, oldest first.
const std::vector<std::string>& openedUrls();
void clearOpenedUrls();

}  // namespace Vrn::PlatformUtils
