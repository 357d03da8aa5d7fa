// A fake family app serving its link socket, for the sibling client's tests.
//   link-sibling <socket path> <mode>
// Modes: ok (answers hello, "family.status" and "day.entries"), events (notifications and an
// answer to another id before each real answer), slow (waits 3 s before every answer), trickle
// (sends each answer one byte per 100 ms), error (refuses the hello), proto0 (hello with protocol 0).
#include "PeerSocket.h"

#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <chrono>
#include <cstring>
#include <iostream>
#include <string>
#include <thread>

namespace {

// Copies the text between the first `"id":` and the next comma or closing brace unparsed, so the
// id goes back as it came: `{"id":7,"method":"x"}` gives `7`. A line without an id gives `null`,
// which keeps the answer valid JSON.
std::string idOf(const std::string& line)
{
    const size_t at = line.find("\"id\":");
    if (at == std::string::npos)
        return "null";
    size_t end = at + 5;
    while (end < line.size() && line[end] != ',' && line[end] != '}')
        ++end;
    return line.substr(at + 5, end - at - 5);
}

// Finds the method by searching the whole line for its quoted name, without parsing JSON. The mode
// changes nothing but the hello here; the other modes act in serve(). Every answer ends in a line
// feed, the mark that separates messages on the socket.
std::string answerTo(const std::string& line, const std::string& mode)
{
    const std::string id = idOf(line);
    const std::string head = "{\"id\":" + id + ",\"jsonrpc\":\"2.0\",";
    if (line.find("\"link.hello\"") != std::string::npos) {
        if (mode == "error")
            return head + "\"error\":{\"code\":-32600,\"message\":\"no\"}}\n";
        const std::string protocol = mode == "proto0" ? "0" : "1";
        return head + "\"result\":{\"app\":\"ch.bramwick.notes\",\"appVersion\":\"1\",\"protocol\":" + protocol +
               ",\"minPeerProtocol\":1,\"capabilities\":[\"link.family.v1\",\"link.day.v1\"],\"folders\":{},\"writer\":"
               "\"app\"}}\n";
    }
    if (line.find("\"family.status\"") != std::string::npos)
        return head + "\"result\":{\"attention\":true,\"summary\":\"  Zwei Termine  \"}}\n";
    // The second entry has a kind and nothing else, so one answer holds both a complete entry and
    // one without start, end or title.
    if (line.find("\"day.entries\"") != std::string::npos)
        return head + "\"result\":{\"entries\":[{\"start\":1767232800000,\"end\":1767236400000,\"kind\":\"meeting\","
                      "\"title\":\"Arzt\",\"detail\":\"Praxis\"},{\"kind\":\"meeting\"}]}}\n";
    return head + "\"error\":{\"code\":-32601,\"message\":\"method not found\"}}\n";
}

// Answers one connection's requests strictly in turn until the peer closes or a send of an answer
// fails. The caller keeps ownership of the socket and closes it afterwards.
void serve(int fd, const std::string& mode)
{
    std::string pending;
    char buffer[4096];
    for (;;) {
        const ssize_t count = ::recv(fd, buffer, sizeof(buffer), 0);
        if (count <= 0)
            return;
        // One recv may bring half a line or several lines. Whole lines are taken off the front,
        // and the rest waits here for the next read.
        pending.append(buffer, size_t(count));
        for (size_t end; (end = pending.find('\n')) != std::string::npos;) {
            const std::string line = pending.substr(0, end);
            pending.erase(0, end + 1);
            const std::string answer = answerTo(line, mode);
            // Three lines precede the real answer: a notification without an id, an answer to id
            // 99, and a line that is no JSON at all.
            if (mode == "events")
                sendAll(fd, "{\"jsonrpc\":\"2.0\",\"method\":\"event\",\"params\":{\"name\":\"x\",\"data\":{}}}\n"
                            "{\"id\":99,\"jsonrpc\":\"2.0\",\"result\":{}}\nnot json\n");
            if (mode == "slow")
                std::this_thread::sleep_for(std::chrono::seconds(3));
            // Bytes keep arriving while the whole answer takes long: 80 bytes need about 8
            // seconds. A time limit on each read and one on the whole answer therefore act
            // differently here.
            if (mode == "trickle") {
                for (const char c : answer) {
                    if (!sendAll(fd, std::string(1, c)))
                        return;
                    std::this_thread::sleep_for(std::chrono::milliseconds(100));
                }
            } else if (!sendAll(fd, answer)) {
                return;
            }
        }
    }
}

} // namespace

int main(int argc, char** argv)
{
    if (argc < 3)
        return 2;
    const std::string path = argv[1];
    const std::string mode = argv[2];
    const int listening = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    std::strncpy(address.sun_path, path.c_str(), sizeof(address.sun_path) - 1);
    ::unlink(path.c_str());
    // bind refuses a path that already exists, so the unlink has to come first; a socket file left
    // from an earlier run would otherwise end the program with 1.
    if (::bind(listening, reinterpret_cast<sockaddr*>(&address), sizeof(address)) != 0 || ::listen(listening, 16) != 0)
        return 1;
    // Printed once listen has succeeded, so whoever waits for this line can connect at once.
    // std::endl flushes it, which matters when standard output is a pipe.
    std::cout << "!listening" << std::endl;
    for (;;) {
        const int fd = ::accept(listening, nullptr, nullptr);
        if (fd < 0)
            continue;
        // A thread for each connection keeps a slow or trickling one from holding up accept. fd
        // and mode are captured by value because the thread outlives this turn of the loop.
        std::thread([fd, mode] {
            serve(fd, mode);
            ::close(fd);
        }).detach();
    }
}
