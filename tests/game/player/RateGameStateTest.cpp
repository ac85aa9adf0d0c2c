#include <gtest/gtest.h>

#include <stdexcept>

#include "RateGameState.h"
#include "Torvik.pb.h"
#include "support/LogCapture.h"

using namespace Vrn;
namespace KM = KestrinMessages;

namespace {

KM::RateGameState message(std::initializer_list<const char*> versions,
                          std::initializer_list<std::pair<const char*, int32_t>> counts)
{
    KM::RateGameState m;
    for (const char* v : versions) m.add_versions(v);
    for (const auto& [key, value] : counts) {
        auto& entry = *m.add_version_values();
        entry.set_key(key);
        entry.set_value(value);
    }
    return m;
}

KM::RateGameState roundTrip(const KM::RateGameState& in)
{
    RateGameState state;
    state.load(in);
    KM::RateGameState out;
    state.save(out);
    return out;
}

std::vector<std::string> keys(const KM::RateGameState& m)
{
    std::vector<std::string> out;
    for (const auto& entry : m.version_values()) out.push_back(entry.key() + "=" + std::to_string(entry.value()));
    return out;
}

TEST(RateGameStateTest, CountsAreOrderedByNumericVersionAndALaterEqualVersionWins)
{
    EXPECT_EQ(keys(roundTrip(message({}, {{"1.10", 1}, {"1.9.1", 2}, {"1.9", 3}}))),
              (std::vector<std::string>{"1.9=3", "1.9.1=2", "1.10=1"}));
    EXPECT_EQ(keys(roundTrip(message({}, {{"2.0", 1}, {"2.0", 3}}))), (std::vector<std::string>{"2.0=3"}));
}

TEST(RateGameStateTest, VersionListKeepsOrderAndDuplicatesAndLoadAdds)
{
    RateGameState state;
    state.load(message({"3.1", "2.0", "3.1"}, {{"1.0", 4}}));
    state.load(message({"1.x"}, {{"1.0", 5}, {"0.9", 1}}));  // list texts are never compared
    KM::RateGameState out;
    state.save(out);
    EXPECT_EQ(std::vector<std::string>(out.versions().begin(), out.versions().end()),
              (std::vector<std::string>{"3.1", "2.0", "3.1", "1.x"}));
    EXPECT_EQ(keys(out), (std::vector<std::string>{"0.9=1", "1.0=5"}));

    EXPECT_EQ(roundTrip(KM::RateGameState()).ByteSizeLong(), 0u);
}

TEST(RateGameStateTest, NonNumericCountKeyIsFatalWhenCompared)
{
    TestSupport::LogCapture log;
    RateGameState state;
    try {
        state.load(message({}, {{"1.0", 1}, {"1.beta", 2}}));
        FAIL() << "loaded";
    } catch (const std::runtime_error& error) {
        EXPECT_NE(std::string(error.what()).find("Invalid conversion from 'beta'"), std::string::npos) << error.what();
    }
}

}  // namespace
