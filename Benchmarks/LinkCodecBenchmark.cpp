// How fast the link cuts a socket's bytes into lines and decodes them into messages.
#include "BramwickLinkCore/JSON/LineFramer.h"
#include "BramwickLinkCore/Protocol/RPCMessage.h"

#include <benchmark/benchmark.h>

using namespace BramwickLinkCore;

namespace {

// A day-entries answer of about 200 entries, the largest answer this app sends.
QByteArray dayEntriesLine()
{
    JSONValue::Array entries;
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
    constexpr qsizetype readSize = 65536;
    LineFramer framer;
    for (qsizetype from = 0; from < bytes.size(); from += readSize)
        for (const QByteArray& line : framer.append(QByteArrayView(bytes).sliced(from, std::min(readSize, bytes.size() - from))))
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

void BM_FrameAndDecode(benchmark::State& state)
{
    const QByteArray bytes = stream(50);
    for (auto _ : state)
        frame(bytes, [](const QByteArray& line) { benchmark::DoNotOptimize(RPCMessage::decode(line)); });
    state.SetBytesProcessed(state.iterations() * bytes.size());
}
BENCHMARK(BM_FrameAndDecode);

void BM_EncodeLine(benchmark::State& state)
{
    const RPCMessage message = RPCMessage::decode(dayEntriesLine().chopped(1));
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
