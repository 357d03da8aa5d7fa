#pragma once

#include "DodiZavudiKit/HealthImport/AppleRecord.h"
#include "DodiZavudiKit/HealthImport/Slice/SliceSelection.h"

#include <QFile>
#include <QTimeZone>

#include <stdexcept>

namespace DodiZavudiKit {

class SliceWriteError : public std::runtime_error {
public:
    explicit SliceWriteError(const QString& path) : std::runtime_error("cannot write the health slice"), m_path(path) {}
    const QString& path() const { return m_path; }

private:
    QString m_path;
};

// Writes the slice document: the health export format's elements under a root that names the slice.
namespace ExportXMLWriter {

inline const QString sliceVersion = QStringLiteral("1");
inline const QString entryName = QStringLiteral("health-slice.xml");
inline const QString footer = QStringLiteral("</HealthData>\n");
inline constexpr qsizetype flushBytes = 262144;

const QStringList& attributeOrder();

QString header(const SliceSelection& selection, const QTimeZone& timeZone, const QString& locale,
               const QString& exportDate);
QString element(const AppleRecord& record);
QString document(const QList<AppleRecord>& records, const SliceSelection& selection, const QTimeZone& timeZone,
                 const QString& locale, const QString& exportDate);
// Markup characters and white space other than the space become references; characters XML cannot carry
// become U+FFFD.
QString escape(const QString& text);
// Names that are not XML names are left out, as are values that are not text, number or boolean.
QString attributes(const AppleAttributes& map);

// Streams the document into a file, holding about 256 KiB of pending text; the bytes equal `document`'s.
class FileSink {
public:
    FileSink(const QString& path, const QString& header);
    void append(const AppleRecord& record);
    void finish();

private:
    void flush();

    QFile m_file;
    QByteArray m_buffer;
};

template <typename Records>
void write(const Records& records, const SliceSelection& selection, const QTimeZone& timeZone, const QString& locale,
           const QString& exportDate, const QString& path)
{
    FileSink sink(path, header(selection, timeZone, locale, exportDate));
    for (const AppleRecord& record : records)
        sink.append(record);
    sink.finish();
}

} // namespace ExportXMLWriter

} // namespace DodiZavudiKit
