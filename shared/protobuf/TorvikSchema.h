#pragma once
// Start-up of the game's save schema: initialises the engine's schema files, then the game's
// messages, and keeps the game's extension registrations linked into the program. Without this
// call a static library may leave the generated extension code out, and documents would lose
// every game record at parse time.

#include <cstddef>

namespace google::protobuf {
class MessageLite;
}

namespace Vrn::TorvikSchema {

// Runs once; a repeated call returns at once. Called at process start before any save is parsed.
void initialize();

// One registered extension: the extendee's default instance, its number and the default instance
// of the extension message, in registration order.
struct ExtensionRow {
    const google::protobuf::MessageLite* extendee;
    int number;
    const google::protobuf::MessageLite* message;
};
const ExtensionRow* extensionRows();
std::size_t extensionRowCount();

}  // namespace Vrn::TorvikSchema
