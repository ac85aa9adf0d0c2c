#pragma once
// The pool that limits how many distinct sprite-sheet animations play at once. Requestors
// register per plist name; missing sheets (the plist and its image) are downloaded and verified;
// at most the configured number of verified names is active, and a refresh reselects them.
// Owns the weak requestor sets and the requested, verified and active name sets. Main thread only.

#include <map>
#include <set>
#include <string>

#include "common/Lifetime.h"
#include "view/AnimationRequestor.h"

namespace Vrn {

class AnimationPool : public Lifetime {
public:
    static AnimationPool& getInstance();
    // A pool reading its settings from the configuration now (for tests and restarts).
    AnimationPool();

    // Registration.
    void request(const std::string& plist, const AnimationRequestorHandle& requestor);
    void unsubscribe(const std::string& plist, const AnimationRequestorHandle& requestor);
    // Reselects the active names among the verified ones; fraction in (0, 1].
    void refresh(float fraction);

    // File names: fatal for a name without an extension.
    static std::string imageNameFor(const std::string& plist);
    static std::string plistNameFor(const std::string& image);

    // State.
    int poolSize() const { return m_poolSize; }
    int poolTime() const { return m_poolTime; }
    const std::set<std::string>& active() const { return m_active; }
    const std::set<std::string>& requested() const { return m_requested; }
    const std::set<std::string>& verified() const { return m_verified; }

private:
    bool verify(const std::string& plist);
    void downloadSheet(const std::string& plist);
    // Downloads at priority 3; a finished plist queues its image, a finished image verifies.
    void enqueueFile(const std::string& name, bool isPlist);
    void onPlistDownloaded(const std::string& name);
    void onImageDownloaded(const std::string& name);
    void notifyRequestors(const std::string& plist, bool added);
    void dropName(const std::string& plist);

    std::map<std::string, std::set<AnimationRequestorHandle>> m_requestors;
    int m_poolSize = 10;
    int m_poolTime = 20;
    std::set<std::string> m_active;
    std::set<std::string> m_requested;
    std::set<std::string> m_verified;
};

}  // namespace Vrn
