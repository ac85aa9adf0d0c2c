#pragma once
// The customer-support service as the game opens it: its FAQ in the in-app web view. The
// service's own client (conversations, the player's metadata, unread messages) comes with
// accounts and social; this form opens the help pages.

#include <string>

namespace Vrn::CustomerSupport {

// Opens the FAQ: the named section when the text is not empty, the whole FAQ otherwise. The
// address is the game's help page ("helpURL"); nothing opens without one.
void showFaq(const std::string& section);

}  // namespace Vrn::CustomerSupport
