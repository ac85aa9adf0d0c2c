#pragma once
// Small records the game player keeps itself and saves below ZOPlayer: the luck map (118), the
// votes (101), the game summary's counters (24) and the migration history (136).

#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace KestrinMessages {
class LuckTracker;
class GameSummary;
class MigrationManager;
class VoteCount;
}  // namespace KestrinMessages

namespace google::protobuf {
template <typename T>
class RepeatedPtrField;
}

namespace Vrn {

// Luck by drop id.
namespace LuckRecord {
using Map = std::map<std::string, float>;
// One pair per drop id in ascending byte order, both fields set; an empty map still writes the tracker.
void write(const Map& luck, KestrinMessages::LuckTracker& out);
// Sets entries without clearing; a later duplicate wins; missing fields read as "" and 0.
void read(const KestrinMessages::LuckTracker& in, Map& luck);
}  // namespace LuckRecord

// The voting map, keyed by voting event id.
struct VoteRecord {
    int32_t count = 0;
    std::set<std::string> votedFor;
    std::set<std::string> sources;

    using Map = std::map<std::string, VoteRecord>;
    // Ascending event id, sets ascending.
    static void write(const Map& votes, google::protobuf::RepeatedPtrField<KestrinMessages::VoteCount>& out);
    // A later entry of an event replaces an earlier one; counts beyond 32 bits are truncated.
    static Map read(const google::protobuf::RepeatedPtrField<KestrinMessages::VoteCount>& in);
};

struct GameSummaryRecord {
    int32_t storiesCompleted = 0;
    int32_t storiesExpired = 0;

    void write(KestrinMessages::GameSummary& out) const;
    static GameSummaryRecord read(const KestrinMessages::GameSummary& in);
};

struct MigrationRecord {
    std::string migrationId;
    int32_t result = 0;  // 1 nothing to convert, 2 converted, 102 predicate false, 103 already ran

    static void write(const std::vector<MigrationRecord>& history, KestrinMessages::MigrationManager& out);
    // Appends the stored records, in order.
    static void read(const KestrinMessages::MigrationManager& in, std::vector<MigrationRecord>& history);
};

}  // namespace Vrn
