#pragma once
// Finds the content packs that apply to the local player and fetches their files into the file
// cache while the game runs, one pack after the other; at the end runs the cache's expiry and
// purge and asks again for the expired assets. The pack list comes from the first readable,
// non-empty revision file the server names ("getContentPackRevisions"), or from the server's
// list ("getContentPackListV2") when that call or the last revision download fails.
// File names from the server are used only when they are bare names. Main thread only.

#include <deque>
#include <memory>
#include <set>
#include <string>

#include "common/Lifetime.h"
#include "core/ServerApi.h"

namespace Vrn {

namespace Download {
struct Result;
}

class ContentPackLoader {
public:
    struct ContentPack {
        std::set<std::string> files;  // while downloading: the asset keys still in flight
        bool useLowRes = false;
        std::string predicate;
        std::string districtId;
        std::string eventId;
    };

    ContentPackLoader();
    virtual ~ContentPackLoader();
    ContentPackLoader(const ContentPackLoader&) = delete;
    ContentPackLoader& operator=(const ContentPackLoader&) = delete;

    // Begins a complete run, abandoning one under way (its completions never arrive).
    void start();

    // Server-call and download completions
    void onRevisionsResponse(WebRequestHandler* request);
    void onContentPackListResponse(WebRequestHandler* request);
    void onRevisionFileDownloaded(const Download::Result& result);
    void onContentPackFileDownloaded(const Download::Result& result);

    const std::deque<std::string>& revisionFiles() const { return m_revisionFiles; }
    const std::deque<ContentPack>& contentPackList() const { return m_contentPackList; }
    const Lifetime& lifetime() const { return m_lifetime; }

    // The pack's resolution mode for a file: 2 for property lists, else the pack's.
    static bool isPlistFile(const std::string& name);

private:
    void sendAlone(const char* call, void (ContentPackLoader::*completion)(WebRequestHandler*));
    void loadNextRevisionFile();
    void readRevisionFile(const std::string& name);
    void addContentPacks(const JsonArray& packs);
    bool isContentPackWanted(const ContentPack& pack) const;
    void downloadNextContentPack();
    void finishContentPacks();

    Lifetime m_lifetime;
    std::unique_ptr<ServerApi> m_serverApi;
    std::deque<std::string> m_revisionFiles;
    std::deque<ContentPack> m_contentPackList;
};

}  // namespace Vrn
