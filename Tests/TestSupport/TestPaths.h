#pragma once

#include "TestSupport/BuildPaths.h"

#include <QString>

namespace TestSupport {

// The source tree and the built bundle: this build's own, unless the environment names others.
inline QString sourceDir() { return qEnvironmentVariable("DZ_SOURCE_DIR", QStringLiteral(DZ_BUILD_SOURCE_DIR)); }
inline QString fixturesDir() { return sourceDir() + QStringLiteral("/Tests/Fixtures"); }
inline QString bundleDir() { return qEnvironmentVariable("DZ_BUNDLE_DIR", QStringLiteral(DZ_BUILD_BUNDLE_DIR)); }

} // namespace TestSupport
