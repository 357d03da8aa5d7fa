/*
 * Reads the process's memory use and the machine's model from Linux's /proc and /sys files. The
 * functions that touch the system only gather raw input and hand it to functions that work on the
 * given bytes alone. An unreadable file becomes an empty optional, which ends as no footprint or,
 * without a simulator model, as "unknown".
 */
#include "DodiZavudiKit/IOSApp/ImportMetricsProbe.h"

#include <QFile>

#include <cstdlib>

namespace DodiZavudiKit::ImportMetricsProbe {

namespace {

// The kB figure of one "Name:   123 kB" line of a status text.
std::optional<qint64> statusKilobytes(const QByteArray& status, QByteArrayView name)
{
    for (const QByteArray& line : status.split('\n')) {
        // The colon must follow the name directly, so a longer name with the same beginning does
        // not match; the size test keeps at() within the line.
        if (!line.startsWith(name) || line.size() <= name.size() || line.at(name.size()) != ':')
            continue;
        // simplified() turns tabs and runs of spaces into single spaces, so "RssAnon:   2048 kB"
        // leaves exactly "2048" and "kB".
        const QList<QByteArray> parts = line.mid(name.size() + 1).simplified().split(' ');
        if (parts.size() != 2 || parts[1] != "kB")
            return std::nullopt;
        bool ok = false;
        const qint64 value = parts[0].toLongLong(&ok);
        if (!ok || value < 0)
            return std::nullopt;
        return value;
    }
    return std::nullopt;
}

std::optional<QByteArray> readFile(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    return file.readAll();
}

} // namespace

std::optional<double> footprintMBFromStatus(const QByteArray& status)
{
    const std::optional<qint64> anonymous = statusKilobytes(status, "RssAnon");
    if (!anonymous)
        return std::nullopt;
    // Kernels without swap leave the line out.
    const qint64 swapped = statusKilobytes(status, "VmSwap").value_or(0);
    // An RssAnon of 2048 kB and a VmSwap of 512 kB give 2.5. A VmSwap line that cannot be parsed
    // counts as 0, like a missing one.
    return double(*anonymous + swapped) / 1024.0;
}

std::optional<double> physFootprintMB()
{
    const std::optional<QByteArray> status = readFile(QStringLiteral("/proc/self/status"));
    return status ? footprintMBFromStatus(*status) : std::nullopt;
}

QString hardwareModelFrom(const std::optional<QByteArray>& simulatorModel, const std::optional<QByteArray>& productName)
{
    if (simulatorModel && !simulatorModel->isEmpty())
        return QString::fromUtf8(*simulatorModel);
    if (!productName || productName->isEmpty())
        return QStringLiteral("unknown");
    QByteArray name = *productName;
    // Cutting at the first zero byte comes before the line feed test, so a line feed just before
    // that byte is removed too.
    if (const qsizetype zero = name.indexOf('\0'); zero >= 0)
        name.truncate(zero);
    // The file ends its one line with a line feed; it is not part of the name.
    if (name.endsWith('\n'))
        name.chop(1);
    return QString::fromUtf8(name);
}

QString hardwareModel()
{
    std::optional<QByteArray> simulator;
    // A variable that is set but empty arrives as an empty value, which hardwareModelFrom() passes
    // over in favour of the product name.
    if (const char* value = std::getenv("SIMULATOR_MODEL_IDENTIFIER"))
        simulator = QByteArray(value);
    return hardwareModelFrom(simulator, readFile(QStringLiteral("/sys/class/dmi/id/product_name")));
}

} // namespace DodiZavudiKit::ImportMetricsProbe
