#include "common/Notif/NC.h"

#include <algorithm>

#include "common/DLog.h"

namespace Vrn::Notif {

namespace {

// The checks of the centre report these sources and lines.
constexpr const char* kTraitsSource = "lib/kestrin/shared/common/Notif/NCTraits.h";
constexpr uint64_t kInvalidCallbackLine = 75;
constexpr const char* kCentreSource = "lib/kestrin/shared/common/Notif/NC.h";
constexpr uint64_t kMissingLifetimeLine = 392;

std::string lowerCased(std::string text)
{
    for (char& c : text)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return text;
}

}  // namespace

namespace detail {

void raiseInvalidCallback()
{
    const std::string message = Log::formatAssertion("Invalid callback", kTraitsSource, kInvalidCallbackLine);
    Log::raiseAssertion(message, kTraitsSource, kInvalidCallbackLine);
}

}  // namespace detail

NC<Generic>& NC<Generic>::instance()
{
    // Never destroyed, like the dispatchers: subscribers held by other statics leave at exit.
    static NC* centre = new NC;
    return *centre;
}

void NC<Generic>::raiseMissingLifetime()
{
    const std::string message = Log::formatAssertion(
        "Unable to subscribe to a notification without a lifetime invoker.", kCentreSource, kMissingLifetimeLine);
    Log::raiseAssertion(message, kCentreSource, kMissingLifetimeLine);
}

void NC<Generic>::recordUnsubscriber(const void* lifetime, std::function<void()> action)
{
    m_unsubscribers[lifetime].push_back(std::move(action));
}

void NC<Generic>::unsubscribe(const void* lifetime)
{
    auto it = m_unsubscribers.find(lifetime);
    if (it == m_unsubscribers.end()) return;
    const std::vector<std::function<void()>> actions = std::move(it->second);
    m_unsubscribers.erase(it);
    for (const auto& action : actions) action();
}

void NC<Generic>::runTypeHooks(const std::type_info& info)
{
    const std::type_index type(info);
    if (m_seenTypes.insert(type).second) {
        // A registration whose owner is gone binds nothing and is forgotten.
        std::erase_if(m_hookRegistrations, [](const TypeHookRegistration& r) { return !r.callback.isAlive(); });
        for (auto& registration : m_hookRegistrations) matchTypeHook(type, registration);
    }

    auto found = m_typeHooks.find(type);
    if (found == m_typeHooks.end()) return;

    // Hooks may add or remove hooks while they run; that counts from the next post.
    const std::vector<TypeHookEntry> entries = found->second;
    bool sawDead = false;
    for (const auto& entry : entries) {
        if (entry.callback.isAlive())
            entry.callback(entry.name);
        else
            sawDead = true;
    }
    if (!sawDead) return;
    found = m_typeHooks.find(type);
    if (found == m_typeHooks.end()) return;
    std::erase_if(found->second, [](const TypeHookEntry& e) { return !e.callback.isAlive(); });
}

void NC<Generic>::matchTypeHook(std::type_index type, TypeHookRegistration& registration)
{
    const std::string name = lowerCased(type.name());
    for (auto it = registration.patterns.begin(); it != registration.patterns.end(); ++it) {
        const std::string& pattern = it->second;
        if (!pattern.empty() && name.find(pattern) == std::string::npos) continue;
        m_typeHooks[type].push_back(TypeHookEntry{it->first, registration.callback});
        registration.patterns.erase(it);
        return;
    }
}

void NC<Generic>::addTypeHook(const std::set<std::string>& names, const TypeHookCallback& callback)
{
    // A registration left by an owner that is gone must not absorb a new owner that happens to
    // live at the same address.
    std::erase_if(m_hookRegistrations, [](const TypeHookRegistration& r) { return !r.callback.isAlive(); });

    auto registration = std::find_if(m_hookRegistrations.begin(), m_hookRegistrations.end(),
                                     [&](const TypeHookRegistration& r) { return r.callback.sameIdentity(callback); });
    if (registration == m_hookRegistrations.end()) {
        m_hookRegistrations.push_back(TypeHookRegistration{{}, callback});
        registration = std::prev(m_hookRegistrations.end());
    }
    for (const auto& name : names) registration->patterns[name] = lowerCased(name);

    for (const auto& type : m_seenTypes) {
        bool bound = false;
        if (auto list = m_typeHooks.find(type); list != m_typeHooks.end()) {
            bound = std::any_of(list->second.begin(), list->second.end(), [&](const TypeHookEntry& e) {
                return e.callback.isAlive() && e.callback.sameIdentity(callback);
            });
        }
        if (!bound) matchTypeHook(type, *registration);
    }
}

void NC<Generic>::removeTypeHooks(const void* owner)
{
    std::erase_if(m_hookRegistrations, [owner](const TypeHookRegistration& r) { return r.callback.m_lifetime == owner; });
    for (auto& [type, entries] : m_typeHooks)
        std::erase_if(entries, [owner](const TypeHookEntry& e) { return e.callback.m_lifetime == owner; });
}

}  // namespace Vrn::Notif
