// A scripted link peer for the tests: connects to a socket and relays lines between its standard
// streams and the socket. Commands on standard input start with "!":
//   !big N       send a line of N bytes (without its line feed)
//   !brackets N  send a line of N "["
//   !stopread    stop reading the socket (the server's output piles up)
//   !flood N     send N "app.status" requests at once
//   !pipeline N  send N "app.status" requests while reading the answers; print "!answered N" once
//                all came (or "!answered K" with the count so far when the server closed)
//   !many N      open N more connections to the same socket, print how many the server closed
//                within two seconds, keep the others open until "!release"
//   !release     close the connections of "!many"
//   !quit        exit
// Lines from the socket go to standard output; "!eof" when the server closed the connection.
#include "PeerSocket.h"
#include <poll.h>

#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <iostream>
#include <string>
#include <thread>
#include <utility>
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

std::string statusRequests(unsigned long count)
{
    std::string burst;
    for (unsigned long i = 0; i < count; ++i)
        burst += "{\"id\":" + std::to_string(1000 + i) + ",\"jsonrpc\":\"2.0\",\"method\":\"app.status\"}\n";
    return burst;
}

// Connections the server closed within two seconds; the open ones stay in `held`.
int closedOf(const std::string& path, int count, std::vector<int>& held)
{
    std::vector<int> fds;
    for (int i = 0; i < count; ++i)
        fds.push_back(connectTo(path));
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(2);
    std::vector<bool> seen(fds.size(), false);
    while (std::chrono::steady_clock::now() < deadline) {
        for (size_t i = 0; i < fds.size(); ++i) {
            if (seen[i])
                continue;
            pollfd p{fds[i], POLLIN, 0};
            char byte;
            if (fds[i] < 0 || (::poll(&p, 1, 0) > 0 && ::recv(fds[i], &byte, 1, MSG_DONTWAIT) == 0))
                seen[i] = true;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    int closed = 0;
    for (size_t i = 0; i < fds.size(); ++i) {
        if (!seen[i]) {
            held.push_back(fds[i]);
            continue;
        }
        ++closed;
        if (fds[i] >= 0)
            ::close(fds[i]);
    }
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
    std::vector<int> held;
    unsigned long awaited = 0, answered = 0; // answers of "!pipeline", counted instead of printed
    for (;;) {
        pollfd fds[2] = {{STDIN_FILENO, POLLIN, 0}, {fd, short(reading ? POLLIN : 0), 0}};
        if (::poll(fds, 2, -1) < 0)
            continue;
        if (fds[1].revents & (POLLIN | POLLHUP)) {
            char buffer[65536];
            const ssize_t count = ::recv(fd, buffer, sizeof(buffer), 0);
            if (count <= 0) {
                if (awaited)
                    std::cout << "!answered " << answered << std::endl;
                std::cout << "!eof" << std::endl;
                return 0;
            }
            if (awaited) {
                answered += std::count(buffer, buffer + count, '\n');
                if (answered >= awaited) {
                    std::cout << "!answered " << answered << std::endl;
                    awaited = answered = 0;
                }
            } else {
                std::cout.write(buffer, count);
                std::cout.flush();
            }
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
                if (!sendAll(fd, statusRequests(std::stoul(line.substr(7)))))
                    std::cout << "!writefailed" << std::endl;
            } else if (line.rfind("!pipeline ", 0) == 0) {
                awaited = std::stoul(line.substr(10));
                std::thread([fd, burst = statusRequests(awaited)] { sendAll(fd, burst); }).detach();
            } else if (line.rfind("!many ", 0) == 0) {
                std::cout << "!closed " << closedOf(path, std::stoi(line.substr(6)), held) << std::endl;
            } else if (line == "!release") {
                for (const int open : std::exchange(held, {}))
                    ::close(open);
            } else if (line == "!quit") {
                return 0;
            } else if (!sendAll(fd, line + "\n")) {
                std::cout << "!writefailed" << std::endl;
            }
        }
    }
}
