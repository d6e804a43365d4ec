// A small HTTP server on 127.0.0.1 for the client's tests.
#pragma once

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <map>
#include <string>
#include <thread>
#include <utility>
#include <vector>

// Answers each connection on a thread of its own: "/slow" sends half its body and the rest
// once the gate opens, "/hold" answers once the gate opens, a path given to Serve answers
// its status and body, and any other path sends the request back.
class CTestServer {
public:
    // Port 0 lets the system choose a free port, which getsockname reads back. The socket already
    // listens when the constructor returns, so Url can be used at once, even if the accepting
    // thread has not run yet.
    CTestServer() {
        listener_ = socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in a{};
        a.sin_family = AF_INET;
        a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        bind(listener_, reinterpret_cast<sockaddr*>(&a), sizeof a);
        listen(listener_, 16);
        socklen_t length = sizeof a;
        getsockname(listener_, reinterpret_cast<sockaddr*>(&a), &length);
        port_ = ntohs(a.sin_port);
        accepter_ = std::thread([this] { Accept(); });
    }
    ~CTestServer() {
        // Handlers waiting at the gate must be let go first, or the joins below would never
        // return.
        gate_ = true;
        stop_ = true;
        // Closing a socket need not wake a thread blocked in accept on it; shutting it down first
        // does.
        shutdown(listener_, SHUT_RDWR);
        close(listener_);
        // The accepting thread is the one that adds to handlers_, so it must have ended before the
        // list is walked.
        accepter_.join();
        for (std::thread& t : handlers_)
            t.join();
    }
    std::string Url(const std::string& path) const {
        return "http://127.0.0.1:" + std::to_string(port_) + path;
    }
    // The gate opens once and stays open: later requests to the held paths are answered without
    // waiting.
    void Open() { gate_ = true; }
    // Set before the first request to the path.
    void Serve(const std::string& path, int status, std::string body) {
        fixed_[path] = {status, std::move(body)};
    }

private:
    void Accept() {
        while (!stop_) {
            const int fd = accept(listener_, nullptr, nullptr);
            if (fd < 0) return;
            handlers_.emplace_back([this, fd] { Handle(fd); });
        }
    }
    void WaitForGate() const {
        while (!gate_)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    static void Send(int fd, const std::string& text) {
        // With MSG_NOSIGNAL a client that has already gone gives an error here instead of a
        // SIGPIPE that would end the test process.
        send(fd, text.data(), text.size(), MSG_NOSIGNAL);
    }
    void Handle(int fd) {
        std::string request;
        char chunk[4096];
        size_t headerEnd = std::string::npos;
        size_t bodyLength = 0;
        // Reads until the blank line and then the announced body are in. With the header ending at
        // 100 and a 7-byte body, that is 100 + 4 + 7 = 111 bytes.
        while (headerEnd == std::string::npos || request.size() < headerEnd + 4 + bodyLength) {
            const ssize_t n = recv(fd, chunk, sizeof chunk, 0);
            if (n <= 0) break;
            request.append(chunk, static_cast<size_t>(n));
            headerEnd = request.find("\r\n\r\n");
            const size_t at = request.find("Content-Length: ");
            // Only a match before the blank line counts, so the same words inside a body are not
            // taken for the header.
            if (at != std::string::npos && at < headerEnd)
                bodyLength = std::stoul(request.substr(at + 16));
        }
        // Takes what lies between the first two spaces: in "GET /slow HTTP/1.1" they are at 3 and
        // 9, giving 5 characters from 4, "/slow".
        const std::string path =
            request.substr(request.find(' ') + 1,
                           request.find(' ', request.find(' ') + 1) - request.find(' ') - 1);
        // X-Test is sent twice with different values so that a test can see which one the client
        // keeps.
        const auto head = [](size_t length, int status = 200) {
            return "HTTP/1.1 " + std::to_string(status) + (status == 200 ? " OK" : " Not Found") +
                   "\r\nContent-Length: " + std::to_string(length) +
                   "\r\nX-Test: one\r\nX-Test: two\r\nConnection: close\r\n\r\n";
        };
        // Looked up first, so a path given to Serve wins over the built-in ones.
        if (const auto fixed = fixed_.find(path); fixed != fixed_.end()) {
            Send(fd, head(fixed->second.second.size(), fixed->second.first) + fixed->second.second);
        } else if (path == "/slow") {
            Send(fd, head(11) + "hello");
            WaitForGate();
            Send(fd, " world");
        } else if (path == "/hold") {
            WaitForGate();
            Send(fd, head(4) + "held");
        } else {
            Send(fd, head(request.size()) + request);
        }
        close(fd);
    }

    int listener_ = -1;
    int port_ = 0;
    std::atomic<bool> gate_{false}, stop_{false};
    std::thread accepter_;
    std::vector<std::thread> handlers_;
    // Handler threads read this without a lock, which is why entries go in before requests are
    // made.
    std::map<std::string, std::pair<int, std::string>> fixed_;
};
