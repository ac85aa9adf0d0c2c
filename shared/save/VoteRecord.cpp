#include "save/VoteRecord.h"

#include "Torvik.pb.h"

namespace Vrn {

void VoteRecord::write(const Map& votes, google::protobuf::RepeatedPtrField<KestrinMessages::VoteCount>& out)
{
    for (const auto& [eventId, vote] : votes) {
        auto& entry = *out.Add();
        entry.set_voting_event_id(eventId);
        entry.set_vote_count(vote.count);
        for (const auto& id : vote.votedFor) entry.add_voted_for(id);
        for (const auto& source : vote.sources) entry.add_vote_sources(source);
    }
}

VoteRecord::Map VoteRecord::read(const google::protobuf::RepeatedPtrField<KestrinMessages::VoteCount>& in)
{
    Map votes;
    for (const auto& entry : in) {
        VoteRecord vote;
        vote.count = static_cast<int32_t>(static_cast<uint32_t>(static_cast<uint64_t>(entry.vote_count())));
        vote.votedFor.insert(entry.voted_for().begin(), entry.voted_for().end());
        vote.sources.insert(entry.vote_sources().begin(), entry.vote_sources().end());
        votes.insert_or_assign(entry.voting_event_id(), std::move(vote));
    }
    return votes;
}

}  // namespace Vrn
