#pragma once
// Keeps playlists from sounding too often: rules of the configuration section "Frequency" allow
// a number of plays within a time window, and each playlist bound to a rule gets a play window of
// its own on the steady clock. Owns the rules, the bindings and the windows. Main thread only.

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <unordered_map>

namespace Vrn {

class JsonArray;

class ZOSoundFrequencyLimiter {
public:
    // Monotonic nanoseconds (default: the platform's steady clock).
    using Clock = std::function<int64_t()>;

    explicit ZOSoundFrequencyLimiter(Clock clock = {});

    // Rules: load starts from empty tables and keeps the first row of each "frequencyId".
    void load(const JsonArray& rows);
    void clear();
    // Binds a playlist to a rule; false for an unknown rule or a playlist bound already.
    bool assignPlaylist(const std::string& frequencyId, const std::string& playlistId);

    // Plays: whether the playlist may play now, and one play that did sound.
    bool canPlay(const std::string& playlistId) const;
    void recordPlay(const std::string& playlistId);

    void setClock(Clock clock);

private:
    struct Rule {
        int32_t count = 1;
        int64_t duration = 1;  // milliseconds
    };
    struct Window {
        int64_t start = 0;
        int32_t plays = 0;
    };

    int64_t now() const { return m_clock(); }
    static bool hasRunOut(const Window& window, const Rule& rule, int64_t now);

    Clock m_clock;
    std::map<std::string, Rule> m_rules;
    std::unordered_map<std::string, const Rule*> m_assignments;
    std::unordered_map<std::string, Window> m_windows;
};

}  // namespace Vrn
