#pragma once
// The entries of the engine's registries (the engine services, the error path's services, the
// action performer's services and the foundation's hooks) still empty, each with the layer that
// fills it and why it may stay empty here (the later work it waits for, a default that serves on
// this platform, a game step that replaces it). The host program logs them once at start-up, so
// that no entry stays empty silently.

#include <string>
#include <vector>

namespace Vrn {

struct EmptyServiceEntry {
    std::string name;        // "Registry.entry", e.g. "EngineServices.showWebView"
    std::string layer;       // the layer that fills it
    std::string note;        // why it may stay empty; empty: nothing fills it yet
};

// The entries empty now, in registry order.
std::vector<EmptyServiceEntry> emptyServiceEntries();

// Said of an entry that nothing fills yet (a fault of the start-up wiring).
inline constexpr const char* kNothingFillsIt = "nothing fills it yet";

// Logs every empty entry, one line each ("Service entry still empty: NAME, filled by LAYER; NOTE",
// a warning when nothing fills it yet), once per process; later calls log nothing.
void logEmptyServiceEntries();

}  // namespace Vrn
