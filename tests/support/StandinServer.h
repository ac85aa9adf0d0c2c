#pragma once
// The stand-in game server as a child process on a free loopback port, with test salts. Tests
// steer it through its control requests and read what it received.

#include <memory>
#include <string>
#include <sys/types.h>
#include <vector>

#include "support/TempDir.h"

namespace Vrn::TestSupport {

// How the child is started.
struct StandinOptions {
    std::string dataDir;           // --data-dir, when not empty
    std::string contentDir;        // --content-dir (a built set), when not empty; else --config-dir
    bool controlToken = true;      // started with a fresh --control-token, which control() sends
    int idleTimeoutSeconds = 0;    // --idle-timeout, when not 0
    long fileSizeLimit = 0;        // the child's largest file in bytes (RLIMIT_FSIZE), when not 0: a full disk
    int port = 0;                  // --port: 0 for a free one
};

class StandinServer {
public:
    // Test values, not deployment salts.
    static constexpr const char* kSaltPrefix = "testprefix0000000000000000000000000000001";
    static constexpr const char* kSaltSuffix = "testsuffix0000000000000000000000000000002";
    static constexpr const char* kAliasSaltPrefix = "TestAliasPrefixAAAAAAAAAAAAAAAAAAAAAAAAA";
    static constexpr const char* kAliasSaltSuffix = "TestAliasSuffixBBBBBBBBBBBBBBBBBBBBBBBBB";

    // Starts the server and waits until it listens; throws when it does not start.
    StandinServer();
    explicit StandinServer(const StandinOptions& options);
    ~StandinServer();
    StandinServer(const StandinServer&) = delete;
    StandinServer& operator=(const StandinServer&) = delete;

    unsigned short port() const { return m_port; }
    // "http://127.0.0.1:<port>/"
    std::string baseUrl() const;
    // POSTs a control object with the control token; returns the reply body.
    std::string control(const std::string& json);
    // The server's record of what it received (JSON text).
    std::string state();
    // Stops the child and waits for it.
    void stop();

    // A raw POST to the API path; returns the status and fills the body and digest header.
    int post(const std::string& body, std::string& reply, std::string& digest);
    // Any request (a POST when body is given) with extra header lines; returns the status, 0 when
    // there is no answer.
    int send(const std::string& path, const std::string* body, const std::vector<std::string>& headers,
             std::string& reply);
    // The token control requests carry in "X-Control-Token"; empty when started without one.
    const std::string& controlToken() const { return m_controlToken; }
    // The server's executable.
    static std::string executable();

private:
    TempDir m_dir;
    std::string m_controlToken;
    pid_t m_pid = -1;
    unsigned short m_port = 0;
};

}  // namespace Vrn::TestSupport
