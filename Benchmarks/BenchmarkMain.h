#pragma once
// Google Benchmark's run, inside whichever application object the benchmark's main made.
#include <benchmark/benchmark.h>

namespace Floors {

inline void runBenchmarks(int& argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
}

} // namespace Floors
