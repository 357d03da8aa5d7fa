#pragma once

#include <QString>

namespace Platform {
class BundleInfo;
}

namespace DodiZavudiKit {

// The version record sent with feedback: app version, operating-system version and processor.
struct AppInfo {
    QString version;
    QString macos;
    QString arch;

    bool operator==(const AppInfo&) const = default;

    struct OSVersion {
        int major = 0;
        int minor = 0;
        int patch = 0;
    };

    static AppInfo current(const Platform::BundleInfo& bundle);
    static QString macosString(OSVersion version);
    // The running system's version; on Linux the distribution's, else the kernel's.
    static OSVersion runningOSVersion();
    // The real processor architecture, such as "x86_64" or "arm64".
    static QString runningArchitecture();
};

} // namespace DodiZavudiKit
