#pragma once

#include <QString>

namespace TestSupport {

// The source tree and the built bundle, as CTest passes them.
inline QString sourceDir() { return qEnvironmentVariable("DZ_SOURCE_DIR"); }
inline QString fixturesDir() { return sourceDir() + QStringLiteral("/Tests/Fixtures"); }
inline QString bundleDir() { return qEnvironmentVariable("DZ_BUNDLE_DIR"); }

} // namespace TestSupport
