/*
 * Binds a listening socket, then takes connections one after another on a single background
 * thread: read the request head, ask the responder, wait if held, send, close. The test's thread
 * talks to it through atomics and a release flag guarded by a mutex. The destructor stops the
 * loop, wakes a held answer and joins the thread before it closes the listening socket.
 */
#pragma once
// A tiny HTTP server on 127.0.0.1 for the web-request tests: it answers every connection with
// one canned response, or with what a responder gives for the request's path, optionally
// holding the answer until Release() (to play a slow server).
#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <mutex>
#include <stdexcept>
#include <string>
#include <thread>

namespace platform::testing {

class LoopbackServer {
public:
    using Responder = std::function<std::string(const std::string& path)>;

    explicit LoopbackServer(std::string response, bool hold = false)
        : LoopbackServer([response = std::move(response)](const std::string&) { return response; }, hold) {}

    explicit LoopbackServer(Responder responder, bool hold = false)
        : _responder(std::move(responder)), _hold(hold) {
        _listen = ::socket(AF_INET, SOCK_STREAM, 0);
        if (_listen < 0) throw std::runtime_error("no socket");
        sockaddr_in addr{};
        addr.sin_family = AF_INET;
        addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        // Port 0 lets the system pick a free port, so servers of several tests do not collide;
        // getsockname() reads the chosen one back into addr.
        addr.sin_port = 0;
        socklen_t len = sizeof(addr);
        if (::bind(_listen, reinterpret_cast<sockaddr*>(&addr), sizeof(addr)) != 0 ||
            ::listen(_listen, 8) != 0 ||
            ::getsockname(_listen, reinterpret_cast<sockaddr*>(&addr), &len) != 0) {
            ::close(_listen);
            throw std::runtime_error("no loopback port");
        }
        _port = ntohs(addr.sin_port);
        // Started last: Serve() finds the socket ready, and a throw above leaves no running thread
        // behind.
        _thread = std::thread([this] { Serve(); });
    }

    ~LoopbackServer() {
        // Set before Release(), so that an answer woken from its hold sees the stop and is not
        // sent.
        _stop = true;
        Release();
        _thread.join();
        ::close(_listen);
    }

    LoopbackServer(const LoopbackServer&) = delete;
    LoopbackServer& operator=(const LoopbackServer&) = delete;

    std::string Address(const std::string& path = "/remote_config.json") const {
        return "http://127.0.0.1:" + std::to_string(_port) + path;
    }

    // The flag stays set: after one call later answers are not held either. It changes under the
    // mutex, so a waiter cannot miss the notification between its test and its sleep.
    void Release() {
        {
            std::lock_guard lock(_mutex);
            _released = true;
        }
        _releasedChanged.notify_all();
    }

    // Counted at accept, before the request is read, so a held request is already included.
    int Requests() const { return _requests.load(); }

    // An empty contentType leaves that header out. Each line in moreHeaders must bring its own
    // "\r\n", as Redirect() does.
    static std::string Response(int status, const std::string& body,
                                const std::string& contentType = "application/json",
                                const std::string& moreHeaders = "") {
        std::string headers = contentType.empty() ? "" : "Content-Type: " + contentType + "\r\n";
        return "HTTP/1.1 " + std::to_string(status) + " X\r\n" + headers + moreHeaders +
               "Content-Length: " + std::to_string(body.size()) + "\r\nConnection: close\r\n\r\n" + body;
    }
    static std::string Redirect(const std::string& location) {
        return Response(302, "", "text/plain", "Location: " + location + "\r\n");
    }
    int Port() const { return _port; }

private:
    void Serve() {
        while (!_stop) {
            pollfd p{_listen, POLLIN, 0};
            // The 20 ms limit brings the loop back to _stop even when nobody connects.
            if (::poll(&p, 1, 20) <= 0) continue;
            const int client = ::accept(_listen, nullptr, nullptr);
            if (client < 0) continue;
            ++_requests;
            // The responder runs on the server's thread and before the hold, so a held answer is
            // already composed.
            const std::string response = _responder(PathOf(ReadRequest(client)));
            {
                std::unique_lock lock(_mutex);
                if (_hold) _releasedChanged.wait(lock, [this] { return _released || _stop.load(); });
            }
            if (!_stop) {
                size_t sent = 0;
                // send() may take only a part of the bytes. With MSG_NOSIGNAL a client that has
                // gone ends the loop with an error instead of a signal that kills the test
                // process.
                while (sent < response.size()) {
                    const ssize_t n =
                        ::send(client, response.data() + sent, response.size() - sent, MSG_NOSIGNAL);
                    if (n <= 0) break;
                    sent += static_cast<size_t>(n);
                }
            }
            ::close(client);
        }
    }

    static std::string ReadRequest(int client) {
        std::string request;
        char buffer[1024];
        // Stops at the blank line after the headers and waits for no body. The whole text is
        // searched each time, since the blank line may arrive split over two reads. A second of
        // silence, a close or an error returns what has come so far.
        while (request.find("\r\n\r\n") == std::string::npos) {
            pollfd p{client, POLLIN, 0};
            if (::poll(&p, 1, 1000) <= 0) return request;
            const ssize_t n = ::recv(client, buffer, sizeof(buffer), 0);
            if (n <= 0) return request;
            request.append(buffer, static_cast<size_t>(n));
        }
        return request;
    }

    // "GET /path HTTP/1.1" gives "/path".
    static std::string PathOf(const std::string& request) {
        const size_t begin = request.find(' ');
        if (begin == std::string::npos) return {};
        const size_t end = request.find(' ', begin + 1);
        // For "GET /a HTTP/1.1" begin is 3 and end is 6, so 6 - 3 - 1 = 2 characters are taken.
        return request.substr(begin + 1, end == std::string::npos ? std::string::npos : end - begin - 1);
    }

    Responder _responder;
    bool _hold;
    int _listen = -1;
    uint16_t _port = 0;
    std::atomic<bool> _stop{false};
    std::atomic<int> _requests{0};
    std::mutex _mutex;
    std::condition_variable _releasedChanged;
    bool _released = false;
    std::thread _thread;
};

}  // namespace platform::testing
