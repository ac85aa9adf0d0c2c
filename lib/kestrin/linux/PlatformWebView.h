#pragma once
// The in-app web view. There is no browser surface here: the view records the address it was
// asked to show until it is closed, and closing runs the web-view-closed callback.

#include <functional>
#include <string>

namespace Vrn::PlatformUtils {

// Turns the text into an address and shows it, closing a view that is open.
void showWebView(const std::string& text);
// Closes the view when open, then runs the closed callback when one is kept (either way).
void closeWebView();
// Keeps one process-wide callback; an empty one clears it.
void setWebViewClosedCallback(std::function<void()> callback);

bool isWebViewOpen();
// The address shown, empty when closed.
std::string webViewUrl();

}  // namespace Vrn::PlatformUtils
