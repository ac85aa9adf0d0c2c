#include "save/PlayerRecords.h"

#include "Torvik.pb.h"

namespace Vrn {

namespace LuckRecord {

void write(const Map& luck, KestrinMessages::LuckTracker& out)
{
    for (const auto& [id, value] : luck) {
        auto& pair = *out.add_luck_pairs();
        pair.set_drop_id(id);
        pair.set_luck(value);
    }
}

void read(const KestrinMessages::LuckTracker& in, Map& luck)
{
    for (const auto& pair : in.luck_pairs()) luck[pair.drop_id()] = pair.luck();
}

}  // namespace LuckRecord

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

void GameSummaryRecord::write(KestrinMessages::GameSummary& out) const
{
    out.set_stories_completed(storiesCompleted);
    out.set_stories_expired(storiesExpired);
}

GameSummaryRecord GameSummaryRecord::read(const KestrinMessages::GameSummary& in)
{
    return {in.stories_completed(), in.stories_expired()};
}

void MigrationRecord::write(const std::vector<MigrationRecord>& history, KestrinMessages::MigrationManager& out)
{
    for (const auto& record : history) {
        auto& entry = *out.add_history();
        entry.set_migration_id(record.migrationId);
        entry.set_result(record.result);
    }
}

void MigrationRecord::read(const KestrinMessages::MigrationManager& in, std::vector<MigrationRecord>& history)
{
    for (const auto& entry : in.history()) history.push_back({entry.migration_id(), entry.result()});
}

}  // namespace Vrn
