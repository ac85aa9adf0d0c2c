#pragma once
// The main thread's run loop between screen refreshes: other threads signal it when work for the
// main thread is ready (a finished web request, say), and the frame loop runs the registered
// sources at once instead of leaving that work for the next frame.

#include <chrono>
#include <functional>

namespace sg::MainRunLoop {

using SourceId = int;

// Main thread: a function the loop runs after each signal. Returns its id for removeSource.
SourceId addSource(std::function<void()> perform);
// Main thread: the source runs no more (also from inside a source).
void removeSource(SourceId id);

// Any thread: the loop runs its sources as soon as it waits again.
void signal();

// Main thread: waits until the deadline or a signal. True when a signal came (it is consumed);
// false once the deadline has passed.
bool waitUntil(std::chrono::steady_clock::time_point deadline);

// Main thread: runs every registered source once, in the order they were added.
void runSources();

}  // namespace sg::MainRunLoop
