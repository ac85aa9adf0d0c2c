#pragma once
// The crash-report bridge. It keeps two clients of the crash-reporting service: the main one
// (assertions) and the content one (sampled content errors). Reports go to a transport; the
// default one appends one JSON line per report to "crash-reports.jsonl" in the per-user state
// directory.

#include <cstdint>
#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "common/CLog.h"
#include "common/Lifetime.h"

namespace Vrn {

class PlatformSentry : public Lifetime {
public:
    enum class Client { Main, Content };

    struct Report {
        std::string message;
        std::map<std::string, std::string> extra;  // "file", "line", "loading_state", …
        Client client = Client::Main;
        std::string project;  // the client's project address
    };

    using Transport = std::function<void(const Report&)>;

    // The process's bridge, created on first use (during launch).
    static PlatformSentry& getInstance();

    // Reads the main client's settings from the user defaults, starts it and subscribes to
    // content errors.
    PlatformSentry();
    ~PlatformSentry();
    PlatformSentry(const PlatformSentry&) = delete;
    PlatformSentry& operator=(const PlatformSentry&) = delete;

    // Replaces the transport (tests, or a real service client); an empty one restores the default.
    static void setTransport(Transport transport);

    // Sends "Assert: " + message with the file's last path component and the line, through the
    // process's bridge once it exists.
    static void reportAssert(const std::string& message, const char* file, uint64_t line);

    // The first call reads the content client's settings and, unless its rate is below 1,
    // starts it and passes on the queued content errors. Later calls change nothing.
    void startContentReporting();

    // Attached as "loading_state" to the reports that follow.
    void setLoadingState(int state);

    void sendAssert(const std::string& message, const char* file, uint64_t line);

    int reportRate() const { return m_reportRate; }
    const std::string& mainProject() const { return m_mainProject; }
    bool contentClientStarted() const { return m_contentStarted; }
    std::size_t queuedContentErrors() const { return m_queued.size(); }

private:
    void onContentLog(const ContentLog& note);
    void sendContentError(const CLog::Element& element);
    void send(Report report);

    int m_reportRate = 100;
    std::string m_mainProject;
    bool m_contentSettingsRead = false;
    bool m_contentStarted = false;
    std::string m_contentProject;
    std::vector<const CLog::Element*> m_queued;
    std::mutex m_stateMutex;  // guards the loading state (asserts may come from any thread)
    std::optional<std::string> m_loadingState;
};

}  // namespace Vrn
