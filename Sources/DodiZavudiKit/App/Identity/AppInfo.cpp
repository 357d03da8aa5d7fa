/*
 * Collects the application version, system version and processor architecture into one record. The
 * system version is parsed into numbers first and then formatted again, so suffixes in the source
 * text do not reach the record.
 */
#include "DodiZavudiKit/App/Identity/AppInfo.h"

#include "Platform/BundleInfo.h"

#include <QRegularExpression>
#include <QSysInfo>

namespace DodiZavudiKit {

namespace {

std::optional<AppInfo::OSVersion> parseVersion(const QString& text)
{
    // Anchored at the start only, so "6.8.0-45-generic" gives 6, 8, 0. Absent groups are captured
    // as empty text, which converts to 0: "14" gives 14, 0, 0.
    static const QRegularExpression pattern(QStringLiteral("^(\\d+)(?:\\.(\\d+))?(?:\\.(\\d+))?"));
    const auto match = pattern.match(text);
    if (!match.hasMatch())
        return std::nullopt;
    return AppInfo::OSVersion{match.captured(1).toInt(), match.captured(2).toInt(), match.captured(3).toInt()};
}

} // namespace

AppInfo AppInfo::current(const Platform::BundleInfo& bundle)
{
    QString version = bundle.string(QStringLiteral("CFBundleShortVersionString")).value_or(QString());
    if (version.isEmpty())
        version = QStringLiteral("0.0.0");
    return {version, macosString(runningOSVersion()), runningArchitecture()};
}

QString AppInfo::macosString(OSVersion version)
{
    QString text = QString::number(version.major) + u'.' + QString::number(version.minor);
    // A zero patch is left out: 14.5.0 becomes "14.5", while 14.5.1 stays "14.5.1".
    if (version.patch >= 1)
        text += u'.' + QString::number(version.patch);
    return text;
}

AppInfo::OSVersion AppInfo::runningOSVersion()
{
    // A product version that does not begin with a digit cannot be parsed; then the kernel's is
    // tried, and 0.0 is the last resort.
    if (const auto product = parseVersion(QSysInfo::productVersion()))
        return *product;
    return parseVersion(QSysInfo::kernelVersion()).value_or(OSVersion{});
}

QString AppInfo::runningArchitecture() { return QSysInfo::currentCpuArchitecture(); }

} // namespace DodiZavudiKit
