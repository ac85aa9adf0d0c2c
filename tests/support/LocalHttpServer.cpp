#include "support/LocalHttpServer.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>

namespace Vrn::TestSupport {

LocalHttpServer::LocalHttpServer()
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

LocalHttpServer::~LocalHttpServer()
{
    m_stop = true;
    ::shutdown(m_socket, SHUT_RDWR);
    ::close(m_socket);
    m_thread.join();
    // Replies still being written finish before the server's state goes away.
    for (auto& worker : m_workers) worker.join();
}

void LocalHttpServer::serve()
{
    while (!m_stop) {
        const int client = ::accept(m_socket, nullptr, nullptr);
        if (client < 0) return;
        // A client that never sends its request cannot hold the server open for ever.
        timeval timeout{5, 0};
        ::setsockopt(client, SOL_SOCKET, SO_RCVTIMEO, &timeout, sizeof timeout);
        m_workers.emplace_back([this, client] { answer(client); });
    }
}

void LocalHttpServer::answer(int client)
{
    std::string request;
    char buffer[1024];
    while (request.find("\r\n\r\n") == std::string::npos) {
        const ssize_t n = ::recv(client, buffer, sizeof buffer, 0);
        if (n <= 0) break;
        request.append(buffer, std::size_t(n));
    }
    // A request body, as long as its Content-Length says.
    const auto headerEnd = request.find("\r\n\r\n");
    std::size_t bodyLength = 0;
    if (const auto at = request.find("Content-Length: "); at != std::string::npos && at < headerEnd)
        bodyLength = std::strtoul(request.c_str() + at + 16, nullptr, 10);
    while (headerEnd != std::string::npos && request.size() < headerEnd + 4 + bodyLength) {
        const ssize_t n = ::recv(client, buffer, sizeof buffer, 0);
        if (n <= 0) break;
        request.append(buffer, std::size_t(n));
    }
    // A client that closed without a request line (a transfer dropped as it began) is answered
    // on the empty path.
    const auto space = request.find(' ');
    const auto start = space == std::string::npos ? request.size() : space + 1;
    const auto end = request.find(' ', start);
    const std::string path =
        start + 1 <= request.size() && end != std::string::npos && end > start ? request.substr(start + 1, end - start - 1) : "";
    Reply reply{404, "", "", 0};
    std::string response;
    {
        std::lock_guard lock(m_mutex);
        ++m_hits[path];
        if (headerEnd != std::string::npos) m_bodies[path].push_back(request.substr(headerEnd + 4));
        if (const auto it = m_replies.find(path); it != m_replies.end()) reply = it->second;
        if (const auto it = m_rawReplies.find(path); it != m_rawReplies.end()) response = it->second;
    }
    if (!response.empty()) {
        ::send(client, response.data(), response.size(), MSG_NOSIGNAL);
        ::close(client);
        return;
    }
    // Waits in short steps so that the server's stop is not held up.
    const auto pause = [this](int ms) {
        const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
        while (!m_stop && std::chrono::steady_clock::now() < end)
            std::this_thread::sleep_for(std::min<std::chrono::nanoseconds>(end - std::chrono::steady_clock::now(),
                                                                           std::chrono::milliseconds(20)));
        return !m_stop;
    };
    if (reply.delayMs && !pause(reply.delayMs)) {
        ::close(client);
        return;
    }
    response = "HTTP/1.1 " + std::to_string(reply.status) + " X\r\nConnection: close\r\n" +
               "Content-Length: " + std::to_string(reply.body.size() * reply.repeat) + "\r\n";
    if (!reply.etag.empty()) response += "ETag: " + reply.etag + "\r\n";
    response += "\r\n";
    bool open = ::send(client, response.data(), response.size(), MSG_NOSIGNAL) >= 0;
    for (std::size_t i = 0; open && i < reply.repeat; ++i) {
        if (!reply.byteIntervalMs) {
            open = ::send(client, reply.body.data(), reply.body.size(), MSG_NOSIGNAL) >= 0 && !m_stop;
            continue;
        }
        for (std::size_t j = 0; open && j < reply.body.size(); ++j)
            open = ::send(client, &reply.body[j], 1, MSG_NOSIGNAL) >= 0 && pause(reply.byteIntervalMs);
    }
    ::close(client);
}

}  // namespace Vrn::TestSupport
