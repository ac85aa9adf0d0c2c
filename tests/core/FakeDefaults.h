#pragma once
// An in-memory user-default store registered with the foundation for the test's duration,
// and a hand-stepped wall clock.

#include <cstdint>
#include <map>
#include <string>

#include "common/Hooks.h"
#include "core/ServerClock.h"

namespace Vrn::TestSupport {

class FakeDefaults {
public:
    FakeDefaults()
    {
        store().clear();
        auto& h = Hooks::registry();
        m_saved = h;
        h.getUserDefaultString = [](const std::string& key, const std::string& def) {
            auto it = store().find(key);
            return it == store().end() ? def : it->second;
        };
        h.setUserDefaultString = [](const std::string& key, const std::string& value) { store()[key] = value; };
        h.setUserDefaultInt = [](const std::string& key, int value) { store()[key] = std::to_string(value); };
        h.setUserDefaultBool = [](const std::string& key, bool value) { store()[key] = value ? "1" : "0"; };
    }
    ~FakeDefaults() { Hooks::registry() = m_saved; }

    static std::map<std::string, std::string>& store()
    {
        static std::map<std::string, std::string> s;
        return s;
    }
    std::string get(const std::string& key) const
    {
        auto it = store().find(key);
        return it == store().end() ? std::string() : it->second;
    }
    void set(const std::string& key, const std::string& value) { store()[key] = value; }

private:
    Hooks::Registry m_saved;
};

// The engine's wall clock, stepped by hand.
class ManualClock {
public:
    explicit ManualClock(int64_t start) : m_now(start)
    {
        ServerClock::setWallClock([this] { return m_now; });
        ServerClock::clearServerTime();
    }
    ~ManualClock()
    {
        ServerClock::setWallClock({});
        ServerClock::clearServerTime();
    }
    void set(int64_t t) { m_now = t; }
    void advance(int64_t s) { m_now += s; }
    int64_t now() const { return m_now; }

private:
    int64_t m_now;
};

}  // namespace Vrn::TestSupport
