#pragma once
// The player's start-up migrations: runs every converter of "ConverterGroup" in ascending id
// order, one after the other, and keeps the history of every run (one record per converter per
// run, whatever its result), saved in the player's MigrationManager message.

#include <functional>
#include <string>
#include <vector>

#include "Migration/Base.h"

namespace KestrinMessages {
class MigrationManager;
}

namespace Vrn::Migration {

class Manager {
public:
    struct HistoryRecord {
        std::string converterId;
        Result result = Result::NothingToConvert;
    };
    using Callback = std::function<void(const std::vector<HistoryRecord>& records)>;

    // Runs the converters and calls the callback once with this run's records (at once when no
    // modal is shown and nothing is saved). A run in which a converter reports Converted saves
    // the game once, after the last converter; when the engine refuses or fails that save the
    // exchange and its history stay in the player for the next save and start-up goes on.
    void execute(Callback callback);

    // Save form; loading appends to the records held.
    void saveValues(KestrinMessages::MigrationManager& out) const;
    void loadValues(const KestrinMessages::MigrationManager& in);

    const std::vector<HistoryRecord>& history() const { return m_history; }

private:
    std::vector<HistoryRecord> m_history;
};

}  // namespace Vrn::Migration
