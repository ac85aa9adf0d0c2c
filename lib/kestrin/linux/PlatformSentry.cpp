#include "PlatformSentry.h"

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include <nlohmann/json.hpp>

#include "PlatformUtils.h"
#include "common/PlatformIO.h"
#include "common/CrashReportSettings.h"
#include "common/Notif/NC.h"
#include "common/Random.h"

namespace Vrn {
namespace {

std::mutex g_transportMutex;
PlatformSentry::Transport g_transport;
std::atomic<PlatformSentry*> g_processBridge{nullptr};

void writeToFile(const PlatformSentry::Report& r)
{
    const std::filesystem::path dir = PlatformIO::appDirectory("XDG_STATE_HOME", ".local/state");
    std::error_code ec;
    std::filesystem::create_directories(dir, ec);
    nlohmann::ordered_json line;
    line["client"] = r.client == PlatformSentry::Client::Main ? "main" : "content";
    line["message"] = r.message;
    for (const auto& [k, v] : r.extra) line[k] = v;
    std::ofstream out(dir / "crash-reports.jsonl", std::ios::app);
    out << line.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) << '\n';
}

void deliver(const PlatformSentry::Report& r)
{
    std::lock_guard lock(g_transportMutex);
    if (g_transport)
        g_transport(r);
    else
        writeToFile(r);
}

PlatformSentry::Report assertReport(const std::string& message, const char* file, uint64_t line)
{
    std::string path = file ? file : "";
    const auto slash = path.rfind('/');
    return {"Assert: " + message,
            {{"file", slash == std::string::npos ? path : path.substr(slash + 1)}, {"line", std::to_string(line)}},
            PlatformSentry::Client::Main,
            {}};
}

// The application's information-file values; this platform ships no such file.
std::string infoValue(const char* /*key*/)
{
    return {};
}

std::string projectAddress(const std::string& key, const char* infoKey)
{
    std::string address = PlatformUtils::getUserDefaultString(key, "");
    return address.empty() ? infoValue(infoKey) : address;
}

}  // namespace

PlatformSentry& PlatformSentry::getInstance()
{
    // Never destroyed: assertions may be reported while the process exits.
    static PlatformSentry* bridge = [] {
        auto* b = new PlatformSentry();
        g_processBridge = b;
        return b;
    }();
    return *bridge;
}

PlatformSentry::PlatformSentry()
{
    m_reportRate = PlatformUtils::getUserDefaultInt(CrashReportSettings::kSentryReportRate,
                                                    CrashReportSettings::kDefaultReportRate);
    m_mainProject = projectAddress(CrashReportSettings::kSentryDSN, "SentryDSN");
    Notif::NC<Notif::Generic>::instance().subscribe<ContentLog>({&PlatformSentry::onContentLog, *this});
}

PlatformSentry::~PlatformSentry()
{
    Notif::NC<Notif::Generic>::instance().unsubscribe(this);
    PlatformSentry* self = this;
    g_processBridge.compare_exchange_strong(self, nullptr);
}

void PlatformSentry::setTransport(Transport transport)
{
    std::lock_guard lock(g_transportMutex);
    g_transport = std::move(transport);
}

void PlatformSentry::reportAssert(const std::string& message, const char* file, uint64_t line)
{
    if (PlatformSentry* bridge = g_processBridge.load())
        bridge->sendAssert(message, file, line);
    else
        deliver(assertReport(message, file, line));
}

void PlatformSentry::sendAssert(const std::string& message, const char* file, uint64_t line)
{
    send(assertReport(message, file, line));
}

void PlatformSentry::startContentReporting()
{
    if (m_contentSettingsRead) return;
    m_contentSettingsRead = true;
    const int contentRate = PlatformUtils::getUserDefaultInt(CrashReportSettings::kSentryContentReportRate,
                                                             CrashReportSettings::kDefaultReportRate);
    std::vector<const CLog::Element*> queued;
    queued.swap(m_queued);
    if (contentRate < 1) return;  // the queued errors are never sent
    m_contentProject = projectAddress(CrashReportSettings::kSentryContentDSN, "SentryContentDSN");
    m_contentStarted = true;
    for (const CLog::Element* element : queued) sendContentError(*element);
}

void PlatformSentry::setLoadingState(int state)
{
    std::lock_guard lock(m_stateMutex);
    m_loadingState = std::to_string(state);
}

void PlatformSentry::onContentLog(const ContentLog& note)
{
    if (!note.m_entry || note.m_entry->second >= 2) return;
    if (m_contentStarted) {
        sendContentError(*note.m_entry);
    } else if (!m_contentSettingsRead) {
        if (std::find(m_queued.begin(), m_queued.end(), note.m_entry) == m_queued.end())
            m_queued.push_back(note.m_entry);
    }
}

void PlatformSentry::sendContentError(const CLog::Element& element)
{
    if (randomInt(0, 100) > m_reportRate) return;
    Report report{element.first.message, {{"source", std::string(element.first.source)}}, Client::Content,
                  m_contentProject};
    send(std::move(report));
}

void PlatformSentry::send(Report report)
{
    if (report.client == Client::Main) report.project = m_mainProject;
    {
        std::lock_guard lock(m_stateMutex);
        if (m_loadingState) report.extra[CrashReportSettings::kLoadingState] = *m_loadingState;
    }
    deliver(report);
}

}  // namespace Vrn
