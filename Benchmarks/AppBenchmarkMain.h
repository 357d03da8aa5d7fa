#pragma once
// The run of a benchmark that starts the built app: inside a private home, as the tests have (each app
// run makes its own home inside it), with this program's own widgets offscreen.
#include "BenchmarkMain.h"

#include <QApplication>
#include <QFile>
#include <QTemporaryDir>

namespace Floors {

inline int runAppBenchmarks(int& argc, char** argv)
{
    QTemporaryDir home;
    qputenv("HOME", QFile::encodeName(home.path()));
    qputenv("TMPDIR", QFile::encodeName(home.path()));
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    runBenchmarks(argc, argv);
    return 0;
}

} // namespace Floors
