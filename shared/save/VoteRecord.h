#pragma once
// The player's votes per voting event, saved as the VoteCount list of ZOPlayer field 101.

#include <cstdint>
#include <map>
#include <set>
#include <string>

#include <google/protobuf/repeated_ptr_field.h>

namespace KestrinMessages {
class VoteCount;
}

namespace Vrn {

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

}  // namespace Vrn
