// A scripted link peer for the tests: connects to a socket and relays lines between its standard
// streams and the socket. Commands on standard input start with "!":
//   !big N       send a line of N bytes (without its line feed)
//   !brackets N  send a line of N "["
//   !stopread    stop reading the socket (the server's output piles up)
//   !flood N     send N "app.status" requests at once
//   !many N      open N more connections to the same socket, print how many the server closed
//   !quit        exit
// Lines from the socket go to standard output; "!eof" when the server closed the connection.
#include <poll.h>
#include "PeerSocket.h"

#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <iostream>
#include <string>
#include <thread>
#include <vector>

namespace {

int connectTo(const std::string& path)
{
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    std::strncpy(address.sun_path, path.c_str(), sizeof(address.sun_path) - 1);
    if (::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof(address)) != 0) {
        ::close(fd);
        return -1;
    }
    return fd;
}

// Connections the server closed within two seconds.
int closedOf(const std::string& path, int count)
{
    std::vector<int> fds;
    for (int i = 0; i < count; ++i)
        fds.push_back(connectTo(path));
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(2);
    int closed = 0;
    std::vector<bool> seen(fds.size(), false);
    while (std::chrono::steady_clock::now() < deadline) {
        for (size_t i = 0; i < fds.size(); ++i) {
            if (seen[i])
                continue;
            if (fds[i] < 0) {
                seen[i] = true;
                ++closed;
                continue;
            }
            pollfd p{fds[i], POLLIN, 0};
            char byte;
            if (::poll(&p, 1, 0) > 0 && ::recv(fds[i], &byte, 1, MSG_DONTWAIT) == 0) {
                seen[i] = true;
                ++closed;
            }
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    for (const int fd : fds)
        if (fd >= 0)
            ::close(fd);
    return closed;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc < 2)
        return 2;
    const std::string path = argv[1];
    const int fd = connectTo(path);
    if (fd < 0) {
        std::cout << "!noconnect" << std::endl;
        return 1;
    }
    std::cout << "!connected" << std::endl;
    bool reading = true;
    std::string pending;
    for (;;) {
        pollfd fds[2] = {{STDIN_FILENO, POLLIN, 0}, {fd, short(reading ? POLLIN : 0), 0}};
        if (::poll(fds, 2, -1) < 0)
            continue;
        if (fds[1].revents & (POLLIN | POLLHUP)) {
            char buffer[65536];
            const ssize_t count = ::recv(fd, buffer, sizeof(buffer), 0);
            if (count <= 0) {
                std::cout << "!eof" << std::endl;
                return 0;
            }
            std::cout.write(buffer, count);
            std::cout.flush();
        }
        if (!(fds[0].revents & (POLLIN | POLLHUP)))
            continue;
        // Raw reads and our own line splitting: a buffered stream would hide lines from poll.
        char input[4096];
        const ssize_t got = ::read(STDIN_FILENO, input, sizeof(input));
        if (got <= 0)
            return 0;
        pending.append(input, size_t(got));
        for (size_t end; (end = pending.find('\n')) != std::string::npos;) {
            const std::string line = pending.substr(0, end);
            pending.erase(0, end + 1);
            if (line.rfind("!big ", 0) == 0) {
                sendAll(fd, std::string(std::stoul(line.substr(5)), 'x') + "\n");
            } else if (line.rfind("!brackets ", 0) == 0) {
                sendAll(fd, std::string(std::stoul(line.substr(10)), '[') + "\n");
            } else if (line == "!stopread") {
                reading = false;
            } else if (line.rfind("!flood ", 0) == 0) {
                std::string burst;
                const unsigned long count = std::stoul(line.substr(7));
                for (unsigned long i = 0; i < count; ++i)
                    burst += "{\"id\":" + std::to_string(1000 + i) + ",\"jsonrpc\":\"2.0\",\"method\":\"app.status\"}\n";
                if (!sendAll(fd, burst))
                    std::cout << "!writefailed" << std::endl;
            } else if (line.rfind("!many ", 0) == 0) {
                std::cout << "!closed " << closedOf(path, std::stoi(line.substr(6))) << std::endl;
            } else if (line == "!quit") {
                return 0;
            } else if (!sendAll(fd, line + "\n")) {
                std::cout << "!writefailed" << std::endl;
            }
        }
    }
}
