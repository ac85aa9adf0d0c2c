#pragma once
// The game's configuration step: installs the game's factories into the engine's managers, runs
// the engine's own step and then has every game table read its section, one after the other, in
// one fixed order. Every reader is a process-wide singleton made at its step; a second run (a
// light reload or a restart) reads every table again in the same order into the same readers.
// The step catches nothing: the first reader that raises ends it.

#include <functional>
#include <string>
#include <vector>

namespace Vrn {

class ZOGame;

class ZOConfigLoad {
public:
    struct Step {
        int number;
        // The reader of the step (a table's factory, a loader or a manager).
        std::string reader;
        // Read by a stand-in reader until the table's owner comes (ConfigPlaceholder).
        bool placeholder;
        std::function<void(ZOGame&)> run;
    };

    // The steps in their order.
    static const std::vector<Step>& steps();
    // Runs every step in order.
    static void run(ZOGame& game);
    // Called before each step runs (diagnostics and tests); empty clears it.
    static void setObserver(std::function<void(const Step&)> observer);
};

}  // namespace Vrn
