#pragma once
// A small HTTP server on 127.0.0.1 (ephemeral port) for download tests: one request per
// connection, replies configured per path.

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <map>
#include <mutex>
#include <string>
#include <thread>

namespace Vrn::TestSupport {

class LocalHttpServer {
public:
    struct Reply {
        int status = 200;
        std::string body;
        std::string etag;  // sent as given when not empty
        int delayMs = 0;
    };

    LocalHttpServer()
    {
        m_socket = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        ::bind(m_socket, reinterpret_cast<sockaddr*>(&address), sizeof address);
        socklen_t length = sizeof address;
        ::getsockname(m_socket, reinterpret_cast<sockaddr*>(&address), &length);
        m_port = ntohs(address.sin_port);
        ::listen(m_socket, 16);
        m_thread = std::thread([this] { serve(); });
    }
    ~LocalHttpServer()
    {
        m_stop = true;
        ::shutdown(m_socket, SHUT_RDWR);
        ::close(m_socket);
        m_thread.join();
    }

    std::string baseUrl() const { return "http://127.0.0.1:" + std::to_string(m_port) + "/"; }
    void set(const std::string& path, Reply reply)
    {
        std::lock_guard lock(m_mutex);
        m_replies[path] = std::move(reply);
    }
    int hits(const std::string& path)
    {
        std::lock_guard lock(m_mutex);
        return m_hits[path];
    }

private:
    void serve()
    {
        while (!m_stop) {
            const int client = ::accept(m_socket, nullptr, nullptr);
            if (client < 0) return;
            std::thread([this, client] { answer(client); }).detach();
        }
    }

    void answer(int client)
    {
        std::string request;
        char buffer[1024];
        while (request.find("\r\n\r\n") == std::string::npos) {
            const ssize_t n = ::recv(client, buffer, sizeof buffer, 0);
            if (n <= 0) break;
            request.append(buffer, std::size_t(n));
        }
        const auto start = request.find(' ') + 1;
        const std::string path = request.substr(start + 1, request.find(' ', start) - start - 1);
        Reply reply{404, "", "", 0};
        {
            std::lock_guard lock(m_mutex);
            ++m_hits[path];
            if (const auto it = m_replies.find(path); it != m_replies.end()) reply = it->second;
        }
        if (reply.delayMs) std::this_thread::sleep_for(std::chrono::milliseconds(reply.delayMs));
        std::string response = "HTTP/1.1 " + std::to_string(reply.status) + " X\r\nConnection: close\r\n" +
                               "Content-Length: " + std::to_string(reply.body.size()) + "\r\n";
        if (!reply.etag.empty()) response += "ETag: " + reply.etag + "\r\n";
        response += "\r\n" + reply.body;
        ::send(client, response.data(), response.size(), MSG_NOSIGNAL);
        ::close(client);
    }

    int m_socket = -1;
    int m_port = 0;
    std::atomic<bool> m_stop{false};
    std::thread m_thread;
    std::mutex m_mutex;
    std::map<std::string, Reply> m_replies;
    std::map<std::string, int> m_hits;
};

}  // namespace Vrn::TestSupport
