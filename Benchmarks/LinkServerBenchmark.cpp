// Requests per second of "health.writer" through the real link server, beside a minimal epoll server
// that sends each line back, on the same kind of socket and in the same run: clients in processes
// of their own, one request per connection at a time at 1, 8 and 64 connections, and one or four
// peers pipelining, with the GUI thread's longest gap meanwhile; and an accept with its peer check.
#include "BenchmarkMain.h"
#include "BramwickLink/Server/LinkServer.h"

#include "DodiZavudiKit/Link/HealthLinkHandler.h"

#include "Platform/ExecutableTrust.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QFile>
#include <QTemporaryDir>
#include <QTimer>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <functional>
#include <memory>
#include <poll.h>
#include <sys/epoll.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace {

using Clock = std::chrono::steady_clock;
using BramwickLinkCore::JSONValue;

const QByteArray helloLine =
    R"({"id":1,"jsonrpc":"2.0","method":"link.hello","params":{"client":"bench","clientVersion":"1","protocol":1,"minPeerProtocol":1,"locale":"de"}})"
    "\n";
const QByteArray writerLine = R"({"id":2,"jsonrpc":"2.0","method":"health.writer"})"
                              "\n";

int connectTo(const QString& path)
{
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    std::strncpy(address.sun_path, QFile::encodeName(path).constData(), sizeof(address.sun_path) - 1);
    if (::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof(address)) != 0) {
        ::close(fd);
        return -1;
    }
    return fd;
}

BramwickLinkCore::TrustPolicy policy()
{
    return BramwickLinkCore::TrustPolicy(
        {QStringLiteral("ABCDE12345"), BramwickLinkCore::FamilyPrefixes::fromBundle(), {}});
}

Platform::ExecutableTrust selfTrusted()
{
    const QString self = QFile::symLinkTarget(QStringLiteral("/proc/self/exe"));
    return Platform::ExecutableTrust(
        {{*policy().allowedCallers().begin(), {self, Platform::ExecutableTrust::sha256OfFile(self)}}});
}

// The real server with this app's handler; "health.writer" needs no core. Limits raised: every
// benchmark peer is this same program.
std::unique_ptr<BramwickLink::LinkServer> makeServer(const QTemporaryDir& dir)
{
    DodiZavudiKit::HealthLinkHandler::Parts parts;
    parts.writer = std::make_shared<DodiZavudiKit::WriterController>(
        BramwickLinkCore::WriterStore(dir.filePath(QStringLiteral("w.json"))));
    parts.writer->start();
    parts.core = []() -> QCoro::Task<std::shared_ptr<const DodiZavudiKit::HealthLinkCore>> { co_return {}; };
    parts.gateReady = []() -> QCoro::Task<bool> { co_return true; };
    auto handler = std::make_shared<DodiZavudiKit::HealthLinkHandler>(std::move(parts));
    return std::make_unique<BramwickLink::LinkServer>(QStringLiteral("bench"), policy(), selfTrusted(), handler, BramwickLink::LinkServer::Providers{},
        dir.filePath(QStringLiteral("home")), dir.filePath(QStringLiteral("fb")), Platform::Clock::system(),
                                                           BramwickLink::LinkServer::Limits{256, 256});
}

// The floor: one epoll thread that sends each line it reads back, nothing else.
class EpollEcho {
public:
    explicit EpollEcho(const QString& path)
    {
        const QByteArray encoded = QFile::encodeName(path);
        m_listening = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        std::strncpy(address.sun_path, encoded.constData(), sizeof(address.sun_path) - 1);
        ::bind(m_listening, reinterpret_cast<sockaddr*>(&address), sizeof(address));
        ::listen(m_listening, 128);
        ::pipe(m_stop);
        m_thread = std::thread([this] { serve(); });
    }
    ~EpollEcho()
    {
        ::write(m_stop[1], "x", 1);
        m_thread.join();
        ::close(m_stop[0]);
        ::close(m_stop[1]);
        ::close(m_listening);
    }

private:
    void serve()
    {
        const int epoll = ::epoll_create1(EPOLL_CLOEXEC);
        epoll_event event{EPOLLIN, {.fd = m_listening}};
        ::epoll_ctl(epoll, EPOLL_CTL_ADD, m_listening, &event);
        event.data.fd = m_stop[0];
        ::epoll_ctl(epoll, EPOLL_CTL_ADD, m_stop[0], &event);
        char buffer[65536];
        for (;;) {
            epoll_event ready[64];
            const int count = ::epoll_wait(epoll, ready, 64, -1);
            for (int i = 0; i < count; ++i) {
                const int fd = ready[i].data.fd;
                if (fd == m_stop[0]) {
                    ::close(epoll);
                    return;
                }
                if (fd == m_listening) {
                    for (int client; (client = ::accept4(m_listening, nullptr, nullptr, SOCK_CLOEXEC)) >= 0;) {
                        epoll_event add{EPOLLIN, {.fd = client}};
                        ::epoll_ctl(epoll, EPOLL_CTL_ADD, client, &add);
                    }
                    continue;
                }
                const ssize_t got = ::recv(fd, buffer, sizeof(buffer), 0);
                if (got <= 0) {
                    ::close(fd);
                    continue;
                }
                // One answer per request, as a server answers: each line goes back on its own.
                for (ssize_t begin = 0; begin < got;) {
                    const char* end = static_cast<const char*>(std::memchr(buffer + begin, '\n', size_t(got - begin)));
                    const ssize_t next = end ? end - buffer + 1 : got;
                    sendAll(fd, buffer + begin, size_t(next - begin));
                    begin = next;
                }
            }
        }
    }
    static void sendAll(int fd, const char* bytes, size_t size)
    {
        for (size_t done = 0; done < size;) {
            const ssize_t sent = ::send(fd, bytes + done, size - done, MSG_NOSIGNAL);
            if (sent <= 0)
                return;
            done += size_t(sent);
        }
    }

    int m_listening = -1;
    int m_stop[2] = {-1, -1};
    std::thread m_thread;
};

// A socket connected to the server, for a forked peer: it ends the peer when the server is not there.
int connectedOrExit(const QByteArray& path)
{
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    std::strncpy(address.sun_path, path.constData(), sizeof(address.sun_path) - 1);
    if (::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof(address)) != 0)
        ::_exit(1);
    return fd;
}

// One peer process: its hello, then `burst` (requests back to back) written while the answers are
// read, until one line per request has come back. Only system calls after the fork.
[[noreturn]] void pipeliningPeer(const QByteArray& path, const QByteArray& burst, int answers)
{
    const int fd = connectedOrExit(path);
    size_t sent = 0;
    int seen = 0;
    char buffer[65536];
    while (seen < answers) {
        pollfd p{fd, short(POLLIN | (sent < size_t(burst.size()) ? POLLOUT : 0)), 0};
        if (::poll(&p, 1, 10000) <= 0)
            ::_exit(2);
        if (p.revents & POLLOUT) {
            const ssize_t n =
                ::send(fd, burst.constData() + sent, size_t(burst.size()) - sent, MSG_NOSIGNAL | MSG_DONTWAIT);
            if (n > 0)
                sent += size_t(n);
        }
        if (p.revents & (POLLIN | POLLHUP)) {
            const ssize_t n = ::recv(fd, buffer, sizeof buffer, MSG_DONTWAIT);
            if (n == 0)
                ::_exit(3);
            for (ssize_t i = 0; i < n; ++i)
                seen += buffer[i] == '\n';
        }
    }
    ::_exit(0);
}

// One peer process with `connections` connections: each says hello, then every round sends one
// request on each connection and waits for all their answers. Only system calls after the fork.
[[noreturn]] void roundTripPeer(const QByteArray& path, int connections, int rounds)
{
    std::vector<pollfd> fds;
    for (int i = 0; i < connections; ++i) {
        fds.push_back({connectedOrExit(path), POLLIN, 0});
    }
    char buffer[4096];
    for (int round = -1; round < rounds; ++round) {
        const QByteArray& line = round < 0 ? helloLine : writerLine;
        for (const pollfd& p : fds)
            if (::send(p.fd, line.constData(), size_t(line.size()), MSG_NOSIGNAL) != line.size())
                ::_exit(2);
        for (int waiting = connections; waiting > 0;) {
            if (::poll(fds.data(), fds.size(), 10000) <= 0)
                ::_exit(3);
            for (pollfd& p : fds) {
                if (!(p.revents & (POLLIN | POLLHUP)))
                    continue;
                const ssize_t n = ::recv(p.fd, buffer, sizeof buffer, MSG_DONTWAIT);
                if (n <= 0)
                    ::_exit(4);
                waiting -= int(std::count(buffer, buffer + n, '\n'));
            }
        }
    }
    ::_exit(0);
}

struct PeersResult {
    double requestsPerSecond = 0;
    double longestGapMs = 0;
    bool ok = true;
};

// Runs `peers` child processes of `peer` doing `requests` requests in all, while this thread waits in
// its event loop as the app's GUI thread does: a 10 ms timer watches for gaps and another reaps the
// children.
PeersResult runPeers(int peers, int requests, const std::function<void()>& peer)
{
    QTimer tick;
    tick.setTimerType(Qt::PreciseTimer);
    auto last = Clock::now();
    double longest = 0;
    QObject::connect(&tick, &QTimer::timeout, &tick, [&] {
        const auto now = Clock::now();
        longest = std::max(longest, std::chrono::duration<double, std::milli>(now - last).count());
        last = now;
    });
    const auto start = Clock::now();
    std::vector<pid_t> children;
    for (int i = 0; i < peers; ++i) {
        const pid_t child = ::fork();
        if (child == 0)
            peer();
        children.push_back(child);
    }
    PeersResult result;
    QEventLoop loop;
    QTimer reap;
    reap.setTimerType(Qt::PreciseTimer);
    QObject::connect(&reap, &QTimer::timeout, &loop, [&] {
        std::erase_if(children, [&](pid_t child) {
            int status = 0;
            if (::waitpid(child, &status, WNOHANG) != child)
                return false;
            result.ok = result.ok && WIFEXITED(status) && WEXITSTATUS(status) == 0;
            return true;
        });
        if (children.empty())
            loop.quit();
    });
    tick.start(10);
    reap.start(1);
    last = Clock::now();
    loop.exec();
    result.requestsPerSecond = requests / std::chrono::duration<double>(Clock::now() - start).count();
    result.longestGapMs = longest;
    return result;
}

// The server and the echo floor on the same kind of socket, in one run; `run` gives one result.
template <typename Run> void serverBesideEcho(benchmark::State& state, Run run)
{
    QTemporaryDir dir;
    const std::unique_ptr<BramwickLink::LinkServer> server = makeServer(dir);
    const QString serverPath = server->start().socketPath;
    const QString echoPath = dir.filePath(QStringLiteral("echo.sock"));
    const EpollEcho echo(echoPath);
    PeersResult served, floor;
    for (auto _ : state) {
        served = run(QFile::encodeName(serverPath));
        floor = run(QFile::encodeName(echoPath));
    }
    if (!served.ok || !floor.ok)
        state.SkipWithError("a peer did not get all its answers");
    state.counters["server_rps"] = served.requestsPerSecond;
    state.counters["echo_rps"] = floor.requestsPerSecond;
    state.counters["server_vs_echo"] = served.requestsPerSecond / floor.requestsPerSecond;
    state.counters["server_vs_echo_target"] = 0.5;
    state.counters["gui_gap_ms"] = served.longestGapMs;
    state.counters["gui_gap_bound_ms"] = 100;
}

// A client in another process, one request per connection in flight, at 1, 8 and 64 connections.
void BM_LinkServerRoundTrips(benchmark::State& state)
{
    const int connections = int(state.range(0));
    const int rounds = 40000 / connections;
    serverBesideEcho(state, [&](const QByteArray& path) {
        return runPeers(1, connections * rounds, [&] { roundTripPeer(path, connections, rounds); });
    });
}
BENCHMARK(BM_LinkServerRoundTrips)
    ->Arg(1)
    ->Arg(8)
    ->Arg(64)
    ->Iterations(1)
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);

// One and four peer processes pipelining at once.
void BM_LinkServerPipelinedPeers(benchmark::State& state)
{
    const int peers = int(state.range(0));
    constexpr int perPeer = 50000;
    QByteArray burst = helloLine;
    for (int i = 0; i < perPeer; ++i)
        burst += writerLine;
    serverBesideEcho(state, [&](const QByteArray& path) {
        return runPeers(peers, peers * perPeer, [&] { pipeliningPeer(path, burst, perPeer + 1); });
    });
}
BENCHMARK(BM_LinkServerPipelinedPeers)->Arg(1)->Arg(4)->Iterations(1)->UseRealTime()->Unit(benchmark::kMillisecond);

// connect, accept, credentials and the executable check; range(0) = 1 keeps the digest cached.
void BM_AcceptWithVerification(benchmark::State& state)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("a.sock"));
    const int listening = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    std::strncpy(address.sun_path, QFile::encodeName(path).constData(), sizeof(address.sun_path) - 1);
    ::bind(listening, reinterpret_cast<sockaddr*>(&address), sizeof(address));
    ::listen(listening, 16);
    const BramwickLink::PeerVerifier verifier(policy(), selfTrusted());
    const QSet<QString> callers = policy().allowedCallers();
    const bool cached = state.range(0) == 1;
    for (auto _ : state) {
        if (!cached)
            Platform::ExecutableTrust::clearDigestCache();
        const int client = connectTo(path);
        const int accepted = ::accept4(listening, nullptr, nullptr, SOCK_CLOEXEC);
        const std::optional<Platform::PeerCredentials> peer = Platform::PeerCredentials::of(accepted);
        benchmark::DoNotOptimize(peer && verifier.verify(*peer, callers));
        ::close(accepted);
        ::close(client);
    }
    ::close(listening);
}
BENCHMARK(BM_AcceptWithVerification)->Arg(1)->Arg(0);

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    Floors::runBenchmarks(argc, argv);
    return 0;
}
