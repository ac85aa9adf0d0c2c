#pragma once
// The in-app web view. There is no browser surface here: the view records the address it was
// asked to show until it is closed, and closing runs the web-view-closed callback. At most one
// page is shown: a second one closes the first (running the callback) before it shows.

#include <functional>
#include <string>

namespace Vrn::PlatformUtils {

// --- showing and closing ---
// Turns the link (a plain URL or a link description) into an address and shows it, closing a
// view that is open. openWebPage is the same.
void openWebView(const std::string& link);
void openWebPage(const std::string& link);
// Closes the view when open, then runs the closed callback when one is kept (either way). The
// callback stays kept for later closings until replaced.
void closeWebView();
// Keeps one process-wide callback; an empty one clears it.
void setWebViewClosedAction(std::function<void()> action);

// --- links inside the page ---
// Whether the page loads a link the user follows: "mailto" links go to the platform's opener
// instead (the page stays as it is); every other link loads and becomes the address shown.
bool webViewShouldLoad(const std::string& url);

// --- what is shown ---
bool isWebViewOpen();
// The address shown, empty when closed.
std::string webViewUrl();

}  // namespace Vrn::PlatformUtils
