// Requests per second and latency of "health.writer" through the real link server, beside a minimal
// epoll echo of one line per request on the same socket kind; and an accept with its peer check.
#include "BenchmarkMain.h"
#include "BramwickLink/Server/LinkServer.h"

#include "DodiZavudiKit/Link/HealthLinkHandler.h"

#include "Platform/ExecutableTrust.h"

#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <poll.h>
#include <sys/epoll.h>
#include <sys/socket.h>
#include <sys/un.h>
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

// Reads whole lines; true once `count` line feeds have arrived.
bool readLines(int fd, int count, bool wait)
{
    char buffer[4096];
    int seen = 0;
    while (seen < count) {
        pollfd p{fd, POLLIN, 0};
        if (::poll(&p, 1, wait ? -1 : 0) <= 0)
            return false;
        const ssize_t got = ::recv(fd, buffer, sizeof(buffer), 0);
        if (got <= 0)
            return false;
        seen += int(std::count(buffer, buffer + got, '\n'));
    }
    return true;
}

BramwickLinkCore::TrustPolicy policy()
{
    return BramwickLinkCore::TrustPolicy({QStringLiteral("ABCDE12345"), BramwickLinkCore::FamilyPrefixes::fromBundle(), {}});
}

Platform::ExecutableTrust selfTrusted()
{
    const QString self = QFile::symLinkTarget(QStringLiteral("/proc/self/exe"));
    return Platform::ExecutableTrust({{*policy().allowedCallers().begin(), {self, Platform::ExecutableTrust::sha256OfFile(self)}}});
}

void reportLatencies(benchmark::State& state, std::vector<double>& micros)
{
    if (micros.empty())
        return;
    std::sort(micros.begin(), micros.end());
    state.counters["p50_us"] = micros[micros.size() / 2];
    state.counters["p99_us"] = micros[std::min(micros.size() - 1, micros.size() * 99 / 100)];
}

void BM_LinkServerHealthWriter(benchmark::State& state)
{
    QTemporaryDir dir;
    DodiZavudiKit::HealthLinkHandler::Parts parts;
    parts.writer = std::make_shared<DodiZavudiKit::WriterController>(BramwickLinkCore::WriterStore(dir.filePath(QStringLiteral("w.json"))));
    parts.writer->start();
    parts.core = []() -> QCoro::Task<std::shared_ptr<const DodiZavudiKit::HealthLinkCore>> { co_return {}; };
    parts.gateReady = []() -> QCoro::Task<bool> { co_return true; };
    auto handler = std::make_shared<DodiZavudiKit::HealthLinkHandler>(std::move(parts));
    BramwickLink::LinkServer server(QStringLiteral("bench"), policy(), selfTrusted(), handler, {}, dir.filePath(QStringLiteral("home")),
                                    dir.filePath(QStringLiteral("fb")));
    const QString path = server.start().socketPath;
    const int connections = int(state.range(0));
    std::vector<int> fds;
    for (int i = 0; i < connections; ++i) {
        fds.push_back(connectTo(path));
        ::send(fds.back(), helloLine.constData(), size_t(helloLine.size()), MSG_NOSIGNAL);
        while (!readLines(fds.back(), 1, false))
            QCoreApplication::processEvents();
    }
    std::vector<double> micros;
    for (auto _ : state) {
        const auto sent = Clock::now();
        for (const int fd : fds)
            ::send(fd, writerLine.constData(), size_t(writerLine.size()), MSG_NOSIGNAL);
        std::vector<bool> answered(fds.size(), false);
        for (size_t done = 0; done < fds.size();) {
            QCoreApplication::processEvents();
            for (size_t i = 0; i < fds.size(); ++i) {
                if (!answered[i] && readLines(fds[i], 1, false)) {
                    answered[i] = true;
                    ++done;
                    micros.push_back(std::chrono::duration<double, std::micro>(Clock::now() - sent).count());
                }
            }
        }
    }
    state.SetItemsProcessed(state.iterations() * connections);
    reportLatencies(state, micros);
    for (const int fd : fds)
        ::close(fd);
}
BENCHMARK(BM_LinkServerHealthWriter)->Arg(1)->Arg(8)->Arg(64)->UseRealTime();

// The floor: one epoll thread that echoes each line, nothing else.
void BM_EpollEcho(benchmark::State& state)
{
    QTemporaryDir dir;
    const QByteArray path = QFile::encodeName(dir.filePath(QStringLiteral("echo.sock")));
    const int listening = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    std::strncpy(address.sun_path, path.constData(), sizeof(address.sun_path) - 1);
    ::bind(listening, reinterpret_cast<sockaddr*>(&address), sizeof(address));
    ::listen(listening, 128);
    int stop[2];
    ::pipe(stop);
    std::thread echo([listening, stopFd = stop[0]] {
        const int epoll = ::epoll_create1(EPOLL_CLOEXEC);
        epoll_event event{EPOLLIN, {.fd = listening}};
        ::epoll_ctl(epoll, EPOLL_CTL_ADD, listening, &event);
        event.data.fd = stopFd;
        ::epoll_ctl(epoll, EPOLL_CTL_ADD, stopFd, &event);
        char buffer[4096];
        for (;;) {
            epoll_event ready[64];
            const int count = ::epoll_wait(epoll, ready, 64, -1);
            for (int i = 0; i < count; ++i) {
                const int fd = ready[i].data.fd;
                if (fd == stopFd) {
                    ::close(epoll);
                    return;
                }
                if (fd == listening) {
                    for (int client; (client = ::accept4(listening, nullptr, nullptr, SOCK_NONBLOCK | SOCK_CLOEXEC)) >= 0;) {
                        epoll_event add{EPOLLIN, {.fd = client}};
                        ::epoll_ctl(epoll, EPOLL_CTL_ADD, client, &add);
                    }
                    continue;
                }
                const ssize_t got = ::recv(fd, buffer, sizeof(buffer), 0);
                if (got <= 0)
                    ::close(fd);
                else
                    ::send(fd, buffer, size_t(got), MSG_NOSIGNAL);
            }
        }
    });
    const int connections = int(state.range(0));
    std::vector<int> fds;
    for (int i = 0; i < connections; ++i)
        fds.push_back(connectTo(QFile::decodeName(path)));
    std::vector<double> micros;
    for (auto _ : state) {
        const auto sent = Clock::now();
        for (const int fd : fds)
            ::send(fd, writerLine.constData(), size_t(writerLine.size()), MSG_NOSIGNAL);
        for (const int fd : fds) {
            readLines(fd, 1, true);
            micros.push_back(std::chrono::duration<double, std::micro>(Clock::now() - sent).count());
        }
    }
    state.SetItemsProcessed(state.iterations() * connections);
    reportLatencies(state, micros);
    for (const int fd : fds)
        ::close(fd);
    ::write(stop[1], "x", 1);
    echo.join();
    ::close(stop[0]);
    ::close(stop[1]);
    ::close(listening);
}
BENCHMARK(BM_EpollEcho)->Arg(1)->Arg(8)->Arg(64)->UseRealTime();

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
