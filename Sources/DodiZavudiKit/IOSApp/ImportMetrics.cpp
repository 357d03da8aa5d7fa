/*
 * Converts the figures of one import to and from JSON, to the text of the metrics file and to a
 * log line. publish() is the outermost step: it calls write(), which creates the folder and stores
 * fileContents(), and then logs logLine(). The member names appear separately in decode(),
 * encode() and fileContents(), so a new field has to be added in each of them.
 */
#include "DodiZavudiKit/IOSApp/ImportMetrics.h"

#include "DodiZavudiKit/Foundation/Decoding.h"
#include "DodiZavudiKit/IOSData/KeychainKeyStore.h"
#include "Platform/AtomicFile.h"
#include "Platform/FileError.h"
#include "Platform/SystemLog.h"

#include <QFile>
#include <QFileInfo>

#include <charconv>
#include <filesystem>

namespace DodiZavudiKit {

namespace {

// The shortest text that reads back as the same double, with a fractional part even when whole.
QString logDouble(double value)
{
    // The shortest round-trip form of a double takes at most 24 characters, so 32 are enough.
    // to_chars writes no terminating zero; result.ptr marks the end of the text.
    char buffer[32];
    const auto result = std::to_chars(std::begin(buffer), std::end(buffer), value);
    QString text = QString::fromLatin1(buffer, result.ptr - buffer);
    // A value of 250 is written as "250" and becomes "250.0". Text with a point stays as it is,
    // and so do "1e+20", "nan" and "inf", which the letters e, n and i give away.
    if (!text.contains(u'.') && !text.contains(u'e') && !text.contains(u'n') && !text.contains(u'i'))
        text += QStringLiteral(".0");
    return text;
}

} // namespace

ImportMetrics ImportMetrics::decode(const JSONValue& value)
{
    const ObjectReader reader(value);
    // The braces fill the fields by position, so this order must match the declarations in the
    // struct. Neighbours often share a type: swapping two of the durations here would still
    // compile and put the values in the wrong fields.
    return {reader.required<double>(QStringLiteral("anchorsSeconds")),
                                    reader.required<double>(QStringLiteral("recentSeconds")),
                                                            reader.required<double>(QStringLiteral("historySeconds")),
                                                                                    reader.required<qint64>(QStringLiteral("recentDays")),
                                                                                                            reader.required<qint64>(QStringLiteral("historyDays")),
                                                                                                                                    reader.required<qint64>(QStringLiteral("records")),
                                                                                                                                                            reader.required<double>(QStringLiteral("peakFootprintMB")),
                                                                                                                                                                                    reader.required<QString>(QStringLiteral("deviceModel")),
                                                                                                                                                                                                             reader.required<QString>(QStringLiteral("osVersion"))};
}

JSONValue ImportMetrics::encode() const
{
    // Writes each key that decode() requires, so the result can be read back by it.
    return ObjectWriter().always(
        QStringLiteral("anchorsSeconds"), anchorsSeconds)
            .always(
                QStringLiteral("recentSeconds"), recentSeconds)
                    .always(
                        QStringLiteral("historySeconds"), historySeconds)
                            .always(
                                QStringLiteral("recentDays"), recentDays)
                                    .always(QStringLiteral("historyDays"), historyDays)
                                                .always(QStringLiteral("records"), records)
                                                            .always(QStringLiteral("peakFootprintMB"), peakFootprintMB)
                                                                        .always(QStringLiteral("deviceModel"),
                                                                                               deviceModel)
                                                                                    .always(QStringLiteral("osVersion"),
                                                                                                           osVersion)
                                                                                                .value();
}

QByteArray ImportMetrics::fileContents() const
{
    // The object has a fixed set of members, so it is written member by member in sorted key order.
    const std::pair<const char*, JSONValue> members[] = {
        {"anchorsSeconds", anchorsSeconds}, {"deviceModel", deviceModel},     {"historyDays", historyDays},
        {"historySeconds", historySeconds}, {"osVersion", osVersion},         {"peakFootprintMB", peakFootprintMB},
        {"recentDays", recentDays},         {"recentSeconds", recentSeconds}, {"records", records},
    };
    // The layout is written by hand: a two-space indent, a space on both sides of the colon, one
    // member per line and a final line feed. Nothing sorts the table at run time, so a new member
    // must be inserted at its alphabetical place.
    QByteArray out = "{\n";
    for (std::size_t i = 0; i < std::size(members); ++i) {
        out += "  \"";
        out += members[i].first;
        out += "\" : ";
        // Each value goes through JSONValue's own serializer, so the strings need no handling of
        // their own here; the keys are plain literals that need no escaping.
        members[i].second.serialize(out);
        // JSON allows no comma after the last member, so that one gets just the line feed.
        out += i + 1 < std::size(members) ? ",\n" : "\n";
    }
    out += "}\n";
    return out;
}

QString ImportMetrics::logLine() const
{
    // An anchorsSeconds of 2 and a recentSeconds of 12.5 start the line with "LHMetrics
    // anchors=2.0s recent=12.5s". The device and system names are neither quoted nor escaped, so
    // spaces inside them appear as they are.
    return QStringLiteral("LHMetrics anchors=") + logDouble(anchorsSeconds) +
        QStringLiteral("s recent=") + logDouble(recentSeconds) +
            QStringLiteral("s history=") + logDouble(historySeconds) +
                QStringLiteral("s recentDays=") + QString::number(recentDays) +
                               QStringLiteral(" historyDays=") + QString::number(historyDays) +
                                              QStringLiteral(" records=") + QString::number(records) +
                                                             QStringLiteral(" peakMB=") + logDouble(peakFootprintMB) +
                                                                            QStringLiteral(" device=") + deviceModel +
                                                                                           QStringLiteral(" os=") +
                                                                                                          osVersion;
}

void ImportMetrics::write(const QString& path) const
{
    // Passing an error_code keeps create_directories from throwing filesystem_error for a failed
    // system call; the failure leaves as the FileError that publish() catches.
    std::error_code error;
    // A folder that already exists is not an error, so repeated writes to the same path pass here.
    std::filesystem::create_directories(QFile::encodeName(QFileInfo(path).absolutePath()).toStdString(), error);
    if (error)
        throw Platform::FileError(QStringLiteral("Ordner nicht anlegbar"), error.value());
    Platform::AtomicFile::write(path, fileContents());
}

void ImportMetrics::publish(const QString& path) const
{
    const Platform::Logger log(KeychainKeyStore::appService(), QStringLiteral("metrics"));
    try {
        write(path);
    } catch (const Platform::FileError& error) {
        // The entry names the error's type and code but leaves out the path.
        log.error(u"LHMetrics write failed domain=%1 code=%2",
                  {Platform::pub(QStringLiteral("FileError")), Platform::pub(error.errorCode())});
    }
    // Stands after the try block, so the figures reach the log even when the file could not be
    // written.
    log.info(u"%1", {Platform::pub(logLine())});
}

} // namespace DodiZavudiKit
