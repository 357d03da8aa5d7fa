#pragma once

#include <QString>
#include <QVariantMap>

#include <optional>

namespace Platform {

// The application bundle: its information dictionary and where its resources lie. The built
// executable sits in the bundle's folder, with the resources in "Resources" beside it.
class BundleInfo {
public:
    BundleInfo(QVariantMap info, QString bundlePath, QString resourcesPath);

    // The running application's bundle; tests may replace it.
    static const BundleInfo& main();
    static void setMainForTesting(std::optional<BundleInfo> bundle);

    const QVariantMap& infoDictionary() const { return m_info; }
    QVariant value(const QString& key) const { return m_info.value(key); }
    // The value under `key` when it is a string.
    std::optional<QString> string(const QString& key) const;

    QString bundleIdentifier() const;
    const QString& bundlePath() const { return m_bundlePath; }
    // Empty when the bundle has no resource folder.
    const QString& resourcesPath() const { return m_resourcesPath; }

    // The dictionary written into the program at build time.
    static QVariantMap builtInInfoDictionary();

private:
    QVariantMap m_info;
    QString m_bundlePath;
    QString m_resourcesPath;
};

} // namespace Platform
