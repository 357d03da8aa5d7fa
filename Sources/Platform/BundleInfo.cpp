/*
 * Supplies the running application's bundle, built on first use from the built-in dictionary and
 * the executable's folder, then kept. One mutex guards both it and the test override, which main()
 * prefers.
 */
#include "Platform/BundleInfo.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QMutex>

namespace Platform {

namespace {

struct MainBundle {
    QMutex mutex;
    std::optional<BundleInfo> overridden;
    std::optional<BundleInfo> running;
};

MainBundle& mainBundle()
{
    static MainBundle instance;
    return instance;
}

// Also before the application object exists, which the core's early start needs: Linux names the
// executable in /proc.
QString executableFolder()
{
    // Resolves the link to the real executable, so starting the program through a symbolic link
    // still finds the resources beside the real file.
    const QString self = QFileInfo(QStringLiteral("/proc/self/exe")).canonicalFilePath();
    return self.isEmpty() ? QCoreApplication::applicationDirPath() : QFileInfo(self).absolutePath();
}

} // namespace

BundleInfo::BundleInfo(QVariantMap info, QString bundlePath, QString resourcesPath)
    : m_info(std::move(info)), m_bundlePath(std::move(bundlePath)), m_resourcesPath(std::move(resourcesPath))
{
}

// The reference outlives the lock. The running bundle is never replaced once built, but a
// reference to an override must not be kept across the next setMainForTesting().
const BundleInfo& BundleInfo::main()
{
    auto& state = mainBundle();
    QMutexLocker lock(&state.mutex);
    if (state.overridden)
        return *state.overridden;
    if (!state.running) {
        const QString dir = executableFolder();
        const QString resources = dir + QStringLiteral("/Resources");
        state.running.emplace(builtInInfoDictionary(), dir, QFileInfo(resources).isDir() ? resources : QString());
    }
    return *state.running;
}

void BundleInfo::setMainForTesting(std::optional<BundleInfo> bundle)
{
    auto& state = mainBundle();
    QMutexLocker lock(&state.mutex);
    state.overridden = std::move(bundle);
}

std::optional<QString> BundleInfo::string(const QString& key) const
{
    const QVariant v = m_info.value(key);
    // The stored type must be a string: the number 5 gives no value although QVariant could
    // convert it, and so does a missing key.
    if (v.typeId() != QMetaType::QString)
        return std::nullopt;
    return v.toString();
}

QString BundleInfo::bundleIdentifier() const
{
    return string(QStringLiteral("CFBundleIdentifier")).value_or(QString());
}

} // namespace Platform
