#include "support/StandinServer.h"

#include <curl/curl.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <strings.h>
#include <cstdlib>
#include <fstream>
#include <random>
#include <stdexcept>
#include <thread>
#include <vector>

namespace Vrn::TestSupport {
namespace {

std::string configDir()
{
    if (const char* source = std::getenv("KESTRIN_SOURCE_DIR"); source && source[0])
        return std::string(source) + "/resources/config";
    return KESTRIN_STANDIN_CONFIG_DIR;
}

size_t collect(char* data, size_t size, size_t count, void* user)
{
    static_cast<std::string*>(user)->append(data, size * count);
    return size * count;
}

size_t collectHeader(char* data, size_t size, size_t count, void* user)
{
    const std::string line(data, size * count);
    const std::string name = "x-qf-digest:";
    if (line.size() > name.size() && strncasecmp(line.c_str(), name.c_str(), name.size()) == 0) {
        std::string value = line.substr(name.size());
        while (!value.empty() && (value.front() == ' ')) value.erase(value.begin());
        while (!value.empty() && (value.back() == '\r' || value.back() == '\n' || value.back() == ' ')) value.pop_back();
        *static_cast<std::string*>(user) = value;
    }
    return size * count;
}

std::string randomToken()
{
    std::random_device device;
    std::string token;
    for (int i = 0; i < 32; ++i) token += "0123456789abcdef"[device() % 16];
    return token;
}

int request(const std::string& url, const std::string* body, std::string& reply, std::string* digest,
            const std::vector<std::string>& headers = {})
{
    CURL* curl = curl_easy_init();
    if (!curl) return 0;
    curl_slist* headerList = nullptr;
    for (const auto& header : headers) headerList = curl_slist_append(headerList, header.c_str());
    if (headerList) curl_easy_setopt(curl, CURLOPT_HTTPHEADER, headerList);
    curl_easy_setopt(curl, CURLOPT_URL, url.c_str());
    if (body) {
        curl_easy_setopt(curl, CURLOPT_POSTFIELDSIZE_LARGE, curl_off_t(body->size()));
        curl_easy_setopt(curl, CURLOPT_POSTFIELDS, body->data());
    }
    curl_easy_setopt(curl, CURLOPT_TIMEOUT, 10L);
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, collect);
    curl_easy_setopt(curl, CURLOPT_WRITEDATA, &reply);
    if (digest) {
        curl_easy_setopt(curl, CURLOPT_HEADERFUNCTION, collectHeader);
        curl_easy_setopt(curl, CURLOPT_HEADERDATA, digest);
    }
    long status = 0;
    if (curl_easy_perform(curl) == CURLE_OK) curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &status);
    curl_easy_cleanup(curl);
    curl_slist_free_all(headerList);
    return int(status);
}

}  // namespace

std::string StandinServer::executable()
{
    if (const char* path = std::getenv("KESTRIN_STANDIN_SERVER"); path && path[0]) return path;
    return KESTRIN_STANDIN_SERVER_PATH;
}

StandinServer::StandinServer() : StandinServer(StandinOptions())
{
}

StandinServer::StandinServer(const StandinOptions& options)
{
    const std::string settings = m_dir.write("settings.json", std::string("{\"requestSaltPrefix\":\"") + kSaltPrefix +
                                                                  "\",\"requestSaltSuffix\":\"" + kSaltSuffix +
                                                                  "\",\"aliasSaltPrefix\":\"" + kAliasSaltPrefix +
                                                                  "\",\"aliasSaltSuffix\":\"" + kAliasSaltSuffix + "\"}")
                                     .string();
    const std::string portFile = (m_dir.path() / "port").string();
    std::vector<std::string> args = {executable(), "--port", std::to_string(options.port), "--port-file", portFile, "--settings", settings};
    if (options.contentDir.empty()) args.insert(args.end(), {"--config-dir", configDir()});
    else args.insert(args.end(), {"--content-dir", options.contentDir});
    if (options.controlToken) {
        m_controlToken = randomToken();
        args.insert(args.end(), {"--control-token", m_controlToken});
    }
    if (!options.dataDir.empty()) args.insert(args.end(), {"--data-dir", options.dataDir});
    if (options.idleTimeoutSeconds > 0)
        args.insert(args.end(), {"--idle-timeout", std::to_string(options.idleTimeoutSeconds)});
    m_pid = fork();
    if (m_pid < 0) throw std::runtime_error("fork failed");
    if (m_pid == 0) {
        if (options.fileSizeLimit > 0) {
            // Writes past the limit fail with EFBIG, as on a full disk; the signal would kill instead.
            signal(SIGXFSZ, SIG_IGN);
            const rlimit limit{rlim_t(options.fileSizeLimit), rlim_t(options.fileSizeLimit)};
            setrlimit(RLIMIT_FSIZE, &limit);
        }
        std::vector<char*> argv;
        for (auto& a : args) argv.push_back(a.data());
        argv.push_back(nullptr);
        execv(argv[0], argv.data());
        _exit(127);
    }
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (std::chrono::steady_clock::now() < deadline) {
        std::ifstream in(portFile);
        int port = 0;
        if (in >> port && port > 0) {
            m_port = static_cast<unsigned short>(port);
            return;
        }
        int status = 0;
        if (waitpid(m_pid, &status, WNOHANG) == m_pid) {
            m_pid = -1;
            throw std::runtime_error("the stand-in server exited at start: " + args[0]);
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    stop();
    throw std::runtime_error("the stand-in server did not start: " + args[0]);
}

StandinServer::~StandinServer()
{
    stop();
}

void StandinServer::stop()
{
    if (m_pid <= 0) return;
    kill(m_pid, SIGTERM);
    int status = 0;
    waitpid(m_pid, &status, 0);
    m_pid = -1;
}

std::string StandinServer::baseUrl() const
{
    return "http://127.0.0.1:" + std::to_string(m_port) + "/";
}

std::string StandinServer::control(const std::string& json)
{
    std::string reply;
    request(baseUrl() + "control", &json, reply, nullptr, {"X-Control-Token: " + m_controlToken});
    return reply;
}

std::string StandinServer::state()
{
    std::string reply;
    request(baseUrl() + "control/state", nullptr, reply, nullptr, {"X-Control-Token: " + m_controlToken});
    return reply;
}

int StandinServer::send(const std::string& path, const std::string* body, const std::vector<std::string>& headers,
                        std::string& reply)
{
    return request(baseUrl() + path, body, reply, nullptr, headers);
}

int StandinServer::post(const std::string& body, std::string& reply, std::string& digest)
{
    return request(baseUrl() + "api/", &body, reply, &digest);
}

}  // namespace Vrn::TestSupport
