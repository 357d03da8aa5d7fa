// How fast the link cuts a socket's bytes into lines and decodes them into messages, beside node's own
// JSON.parse of the same line (timed inside node); `xNodeParse` is the frame-and-decode speed against it.
#include "NodeFloor.h"

#include "BramwickLinkCore/JSON/LineFramer.h"
#include "BramwickLinkCore/Protocol/RPCMessage.h"

#include <benchmark/benchmark.h>

#include <chrono>

using namespace BramwickLinkCore;

namespace {

// A day-entries answer of about 200 entries, the largest answer this app sends.
QByteArray dayEntriesLine()
{
    JSONValue::Array entries;
    // Entries do not overlap: each starts 60000 after the one before and ends 30000 after its own
    // start.
    for (int i = 0; i < 200; ++i)
        entries.push_back(JSONValue::Object{{"start", JSONValue(qint64(1700000000000) + i * 60000)},
                                            {"end", JSONValue(qint64(1700000000000) + i * 60000 + 30000)},
                                            {"kind", "sleep"},
                                            {"title", "Schlaf"},
                                            {"id", QStringLiteral("night-%1").arg(i)}});
    return RPCMessage::result(qint64(2), JSONValue::Object{{"entries", std::move(entries)}}).encodeLine();
}

QByteArray stream(int lines)
{
    const QByteArray line = dayEntriesLine();
    QByteArray out;
    for (int i = 0; i < lines; ++i)
        out += line;
    return out;
}

// Feeds the stream to a fresh framer in socket-sized reads.
template <typename OnLine> void frame(const QByteArray& bytes, OnLine onLine)
{
    // Reads end at fixed offsets, wherever a line happens to be, so the framer must keep an
    // unfinished line until the next append.
    constexpr qsizetype readSize = 65536;
    LineFramer framer;
    for (qsizetype from = 0; from < bytes.size(); from += readSize)
        for (const QByteArray& line :
             framer.append(QByteArrayView(bytes).sliced(from, std::min(readSize, bytes.size() - from))))
            onLine(line);
}

void BM_FrameLines(benchmark::State& state)
{
    const QByteArray bytes = stream(50);
    for (auto _ : state)
        frame(bytes, [](const QByteArray& line) { benchmark::DoNotOptimize(line); });
    state.SetBytesProcessed(state.iterations() * bytes.size());
}
BENCHMARK(BM_FrameLines);

// Set by the node benchmark and read by BM_FrameAndDecode, which therefore has to be registered
// after it. Zero means node was not measured, and the ratio is then left out.
double g_nodeNanosPerByte = 0;

void Floor_NodeJSONParse(benchmark::State& state)
{
    const QByteArray line = dayEntriesLine();
    // Static, so node is asked only once even if the library enters this function again.
    static const auto times = Floors::nodeTimes(line);
    if (!times) {
        state.SkipWithError("node not usable");
        return;
    }
    // The loop does no work itself; it hands over the time measured inside node, in seconds.
    for (auto _ : state)
        state.SetIterationTime(times->parseNanos * 1e-9);
    g_nodeNanosPerByte = times->parseNanos / double(line.size());
    state.SetBytesProcessed(state.iterations() * line.size());
}
// Manual time makes the library use the value from SetIterationTime. One iteration is enough, as
// more would report the same number again.
BENCHMARK(Floor_NodeJSONParse)->UseManualTime()->Iterations(1);

void BM_FrameAndDecode(benchmark::State& state)
{
    const QByteArray bytes = stream(50);
    // The function keeps its own clock because the ratio below needs the elapsed time before the
    // library reports it.
    const auto start = std::chrono::steady_clock::now();
    for (auto _ : state)
        frame(bytes, [](const QByteArray& line) { benchmark::DoNotOptimize(RPCMessage::decode(line)); });
    const double nanosPerByte =
        std::chrono::duration<double, std::nano>(std::chrono::steady_clock::now() - start).count() /
        double(state.iterations()) / double(bytes.size());
    state.SetBytesProcessed(state.iterations() * bytes.size());
    // At 2 ns per byte in node and 4 here the counter shows 0.5; above 1 means faster than node.
    if (g_nodeNanosPerByte > 0)
        state.counters["xNodeParse"] = g_nodeNanosPerByte / nanosPerByte;
}
BENCHMARK(BM_FrameAndDecode);

void BM_EncodeLine(benchmark::State& state)
{
    // The last byte, the newline ending the encoded line, is dropped before decoding.
    const RPCMessage message = RPCMessage::decode(dayEntriesLine().chopped(1));
    // Sums the bytes really written, so the rate does not assume that encoding gives back the
    // input's length.
    qsizetype bytes = 0;
    for (auto _ : state) {
        const QByteArray line = message.encodeLine();
        bytes += line.size();
        benchmark::DoNotOptimize(line);
    }
    state.SetBytesProcessed(bytes);
}
BENCHMARK(BM_EncodeLine);

} // namespace

BENCHMARK_MAIN();
