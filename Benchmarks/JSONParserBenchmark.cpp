// Throughput of the core channel's line framer and JSON reader and writer on a dashboard-sized answer.
#include "DodiZavudiKit/Core/LineFramer.h"
#include "DodiZavudiKit/Foundation/JSONValue.h"

#include <benchmark/benchmark.h>

using namespace DodiZavudiKit;

namespace {

// About 1 MB: a year of days, each with a few series points, texts and flags, as a chart answer has.
QByteArray answerLine()
{
    JSONValue::Array days;
    for (int day = 0; day < 2000; ++day) {
        JSONValue::Array points;
        // The fractions are multiples of 0.125, which a double holds exactly. Day 20 gives y =
        // 52.25 + 3 * 0.125 = 52.625, and on day 1 the point i = 2 has x = 86400 + 7200 = 93600.
        for (int i = 0; i < 6; ++i)
            points.append(JSONValue::Object{{QStringLiteral("x"), day * 86400.0 + i * 3600},
                                             {QStringLiteral("y"), 52.25 + (day % 17) * 0.125},
                                              {QStringLiteral("label"), QStringLiteral("Ruhepuls – Nacht %1").arg(i)}});
        // Month and day are not zero-padded and the pairs repeat every 84 days: day 13 becomes
        // "2026-2-14". They serve only as text.
        days.append(
            JSONValue::Object{{QStringLiteral("day"), QStringLiteral("2026-%1-%2").arg(1 + day % 12).arg(1 + day % 28)},
                               {QStringLiteral("points"), points}, {QStringLiteral("complete"), day % 3 == 0},
                                                                    {QStringLiteral("note"), JSONValue()}});
    }
    const JSONValue result = JSONValue::Object{{QStringLiteral("days"), days}};
    return R"({"jsonrpc":"2.0","id":7,"result":)" + result.serialize() + "}\n";
}

const QByteArray& sample()
{
    // Built on the first call and then shared, so each benchmark works on the same bytes and calls
    // this before its timed loop.
    static const QByteArray line = answerLine();
    return line;
}

void BM_FramerIn64KChunks(benchmark::State& state)
{
    const QByteArray& line = sample();
    for (auto _ : state) {
        // A fresh framer per pass keeps bytes buffered by one pass out of the next.
        LineFramer framer;
        qsizetype lines = 0;
        // The last chunk is usually shorter, and the min keeps `sliced` inside the line.
        for (qsizetype at = 0; at < line.size(); at += 64 * 1024)
            lines +=
                framer.append(QByteArrayView(line).sliced(at, std::min<qsizetype>(64 * 1024, line.size() - at))).size();
        benchmark::DoNotOptimize(lines);
    }
    state.SetBytesProcessed(state.iterations() * line.size());
}

void BM_ParseAnswer(benchmark::State& state)
{
    const QByteArray& line = sample();
    for (auto _ : state)
        benchmark::DoNotOptimize(JSONValue::parse(line));
    state.SetBytesProcessed(state.iterations() * line.size());
}

void BM_SerializeAnswer(benchmark::State& state)
{
    // Parsed once outside the loop, so only the writing is timed.
    const JSONValue value = JSONValue::parse(sample());
    for (auto _ : state)
        benchmark::DoNotOptimize(value.serialize());
    // The rate counts the sample's bytes, not those written, which gives it the same base as the
    // parse rate.
    state.SetBytesProcessed(state.iterations() * sample().size());
}

BENCHMARK(BM_FramerIn64KChunks);
BENCHMARK(BM_ParseAnswer);
BENCHMARK(BM_SerializeAnswer);

} // namespace

BENCHMARK_MAIN();
