#pragma once
// A small HTTP server on 127.0.0.1 (ephemeral port) for download and connection tests: one
// request per connection, replies configured per path. It can also misbehave as a faulty server
// does: answer late or never, trickle its reply, or send a huge one.

#include <atomic>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace Vrn::TestSupport {

class LocalHttpServer {
public:
    struct Reply {
        int status = 200;
        std::string body;
        std::string etag;  // sent as given when not empty
        int delayMs = 0;   // before the reply; a stop of the server cuts it short
        std::size_t repeat = 1;  // the body is sent this many times (a huge reply, not held whole)
        int byteIntervalMs = 0;  // the body goes out a byte at a time, with this pause in between
    };

    LocalHttpServer();
    ~LocalHttpServer();
    LocalHttpServer(const LocalHttpServer&) = delete;
    LocalHttpServer& operator=(const LocalHttpServer&) = delete;

    std::string baseUrl() const { return "http://127.0.0.1:" + std::to_string(m_port) + "/"; }
    void set(const std::string& path, Reply reply)
    {
        std::lock_guard lock(m_mutex);
        m_replies[path] = std::move(reply);
    }
    // The path is answered with the response text as given (status line, headers, body).
    void setRaw(const std::string& path, std::string response)
    {
        std::lock_guard lock(m_mutex);
        m_rawReplies[path] = std::move(response);
    }
    int hits(const std::string& path)
    {
        std::lock_guard lock(m_mutex);
        return m_hits[path];
    }
    // The bodies of the requests to the path, in arrival order.
    std::vector<std::string> bodies(const std::string& path)
    {
        std::lock_guard lock(m_mutex);
        return m_bodies[path];
    }

private:
    void serve();
    void answer(int client);

    int m_socket = -1;
    int m_port = 0;
    std::atomic<bool> m_stop{false};
    std::thread m_thread;
    std::vector<std::thread> m_workers;  // one per connection, joined by the destructor
    std::mutex m_mutex;
    std::map<std::string, Reply> m_replies;
    std::map<std::string, std::string> m_rawReplies;
    std::map<std::string, int> m_hits;
    std::map<std::string, std::vector<std::string>> m_bodies;
};

}  // namespace Vrn::TestSupport
