#pragma once
// The whole run of the host program, from the command line to the process's exit status: the
// process entry calls it, and so does a test driver that acts between frames.

#include <functional>

namespace Vrn::Host {

// Runs the game with the command line; betweenFrames, when given, runs between frames on the main
// thread and ends the run by returning false.
int hostMain(int argc, char** argv, std::function<bool()> betweenFrames = {});

}  // namespace Vrn::Host
