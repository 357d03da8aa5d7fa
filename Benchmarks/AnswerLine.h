#pragma once
// Timing a body over one answer line of the stand-in core, in MB/s, and simdjson's parse of it as the floor.
#include <QByteArray>

#include <benchmark/benchmark.h>
#include <simdjson.h>

#include <optional>

namespace Floors {

template <typename Body> void overAnswerLine(benchmark::State& state, const std::optional<QByteArray>& line, Body body)
{
    if (!line) {
        state.SkipWithError("the stand-in core is not bundled (set DZ_BUNDLE_DIR)");
        return;
    }
    for (auto _ : state)
        body(*line);
    state.SetBytesProcessed(qint64(state.iterations()) * line->size());
    state.counters["answer_bytes"] = double(line->size());
}

inline void simdjsonParse(benchmark::State& state, const std::optional<QByteArray>& line)
{
    simdjson::dom::parser parser;
    overAnswerLine(state, line, [&](const QByteArray& text) {
        simdjson::dom::element document;
        if (parser.parse(text.constData(), size_t(text.size())).get(document))
            state.SkipWithError("simdjson refused the answer");
        benchmark::DoNotOptimize(document);
    });
}

} // namespace Floors
