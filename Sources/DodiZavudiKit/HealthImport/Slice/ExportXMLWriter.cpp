/*
 * Turns mapped records into the XML text of a slice, either as one string or streamed to a file.
 * Both ways use the same header, element and footer, which keeps their bytes equal. Record
 * attributes pass through one function that fixes their order, drops what cannot be written and
 * escapes the rest. A FileSink takes its header on construction, then any number of records, then
 * one finish; until that call the footer is missing and some text may still be in memory.
 */
#include "DodiZavudiKit/HealthImport/Slice/ExportXMLWriter.h"

#include "DodiZavudiKit/HealthImport/AppleRecordMapper.h"

#include <cmath>

using namespace Qt::StringLiterals;

namespace DodiZavudiKit::ExportXMLWriter {

namespace {

constexpr char32_t replacement = 0xFFFD;

// Follows the character range of XML 1.0: below 0x20 only tab, line feed and carriage return are
// allowed, and a numeric reference would not make the others legal.
bool carriesInXML(char32_t c)
{
    if (c < 0x20)
        return c == 0x09 || c == 0x0A || c == 0x0D;
    if (c >= 0xD800 && c <= 0xDFFF)
        return false; // an unpaired surrogate
    return c != 0xFFFE && c != 0xFFFF;
}

bool isASCIILetter(QChar c) { return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z'); }

// Conservative: ASCII letters, digits and "_-." with a letter or "_" first, which every XML reader takes
// as a name; no colon, as no namespace is declared.
bool isXMLName(const QString& name)
{
    if (name.isEmpty() || !(isASCIILetter(name[0]) || name[0] == u'_'))
        return false;
    for (QChar c : name)
        if (!(isASCIILetter(c) || (c >= u'0' && c <= u'9') || c == u'_' || c == u'-' || c == u'.'))
            return false;
    return true;
}

// NaN and infinity give no text, so the caller leaves the whole attribute out instead of writing a
// word that is not a number.
std::optional<QString> valueText(const JSONValue& value)
{
    if (const std::optional<JSONString> text = value.ifString())
        return text->toString();
    if (const std::optional<double> number = value.ifNumber())
        return std::isfinite(*number) ? std::optional(AppleRecordMapper::number(*number)) : std::nullopt;
    if (const std::optional<bool> flag = value.ifBool())
        return *flag ? u"1"_s : u"0"_s;
    return std::nullopt;
}

void appendEntry(QString& out, const char16_t* indent, const AppleRecord::Metadata& entry)
{
    out += QStringView(indent) + u"<MetadataEntry key=\""_s + escape(entry.key) + u"\" value=\""_s +
           escape(entry.value) + u"\"/>\n"_s;
}

// The opening text must end right after the element name, because attributes puts a space before
// each name itself. A missing list and an empty one both write nothing.
void appendEach(QString& out, const char16_t* open, const std::optional<QList<AppleAttributes>>& list)
{
    if (!list)
        return;
    for (const AppleAttributes& attrs : *list)
        out += QStringView(open) + attributes(attrs) + u"/>\n"_s;
}

QString workoutElement(const AppleRecord& record)
{
    QString out = u" <Workout"_s + attributes(record.attrs) + u">\n"_s;
    if (record.metadata)
        for (const AppleRecord::Metadata& entry : *record.metadata)
            appendEntry(out, u"  ", entry);
    appendEach(out, u"  <WorkoutStatistics", record.statistics);
    appendEach(out, u"  <WorkoutSample", record.samples);
    if (record.events) {
        for (const AppleRecord::Event& event : *record.events) {
            out += u"  <WorkoutEvent"_s + attributes(event.attrs);
            // Without metadata the event closes itself; a separate closing tag is needed only when
            // entries are nested in it.
            if (!event.metadata || event.metadata->isEmpty()) {
                out += u"/>\n"_s;
                continue;
            }
            out += u">\n"_s;
            for (const AppleRecord::Metadata& entry : *event.metadata)
                appendEntry(out, u"   ", entry);
            out += u"  </WorkoutEvent>\n"_s;
        }
    }
    // The points sit in a wrapper element, which is skipped for an empty route so that no hollow
    // WorkoutRoute appears.
    if (record.route && !record.route->isEmpty()) {
        out += u"  <WorkoutRoute>\n"_s;
        appendEach(out, u"   <RoutePoint", record.route);
        out += u"  </WorkoutRoute>\n"_s;
    }
    out += u" </Workout>\n"_s;
    return out;
}

} // namespace

// The order is part of the output: moving a name can change the bytes of documents that are
// otherwise the same.
const QStringList& attributeOrder()
{
    static const QStringList order{
        u"type"_s,
        u"workoutActivityType"_s,
        u"key"_s,
        u"sourceName"_s,
        u"unit"_s,
        u"duration"_s,
        u"durationUnit"_s,
        u"totalDistance"_s,
        u"totalDistanceUnit"_s,
        u"totalEnergyBurned"_s,
        u"totalEnergyBurnedUnit"_s,
        u"startDate"_s,
        u"endDate"_s,
        u"average"_s,
        u"minimum"_s,
        u"maximum"_s,
        u"sum"_s,
        u"value"_s,
        u"lat"_s,
        u"lon"_s,
        u"ele"_s,
        u"date"_s,
    };
    return order;
}

QString escape(const QString& text)
{
    QString out;
    out.reserve(text.size());
    // Walking code points instead of UTF-16 units keeps a character above U+FFFF whole, so its two
    // surrogates are not taken for unpaired ones.
    for (char32_t c : text.toUcs4()) {
        switch (c) {
        case U'&':
            out += u"&amp;"_s;
            continue;
        case U'<':
            out += u"&lt;"_s;
            continue;
        case U'>':
            out += u"&gt;"_s;
            continue;
        case U'"':
            out += u"&quot;"_s;
            continue;
        case U'\n':
            out += u"&#10;"_s;
            continue;
        case U'\r':
            out += u"&#13;"_s;
            continue;
        case U'\t':
            out += u"&#9;"_s;
            continue; // a literal tab would be read back as a space
        default:
            break;
        }
        const char32_t kept = carriesInXML(c) ? c : replacement;
        out += QString::fromUcs4(&kept, 1);
    }
    return out;
}

QString attributes(const AppleAttributes& map)
{
    // Listed names come first in their fixed order, the rest follow sorted: a map with zeta,
    // value, alpha and type is written as type, value, alpha, zeta.
    QStringList names;
    for (const QString& name : attributeOrder())
        if (map.contains(name))
            names.append(name);
    for (auto it = map.constBegin(); it != map.constEnd(); ++it) // a QMap walks its names sorted
        if (!attributeOrder().contains(it.key()))
            names.append(it.key());
    QString out;
    for (const QString& name : names) {
        // A name can be present and still have no writable value, such as null; it is dropped
        // here, not written as an empty attribute.
        const std::optional<QString> text = valueText(map.value(name));
        if (text && isXMLName(name))
            out += u' ' + name + u"=\""_s + escape(*text) + u'"';
    }
    return out;
}

QString header(const SliceSelection& selection, const QTimeZone& timeZone, const QString& locale,
               const QString& exportDate)
{
    // The root element stays open at the end of this text; the footer closes it after the last
    // record.
    return u"<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<HealthData locale=\""_s + escape(locale) +
           u"\">\n <ExportDate value=\""_s + escape(exportDate) + u"\"/>\n <HealthSlice version=\""_s + sliceVersion +
           u"\" startDay=\""_s + escape(selection.startDay) + u"\" endDay=\""_s + escape(selection.endDay) +
           u"\" timeZone=\""_s + escape(QString::fromUtf8(timeZone.id())) + u"\"/>\n"_s;
}

QString element(const AppleRecord& record)
{
    // Only workouts have child elements; a record with another tag is written from its attributes
    // alone.
    if (record.tag == AppleRecord::Tag::workout)
        return workoutElement(record);
    return u" <Record"_s + attributes(record.attrs) + u"/>\n"_s;
}

QString document(const QList<AppleRecord>& records, const SliceSelection& selection, const QTimeZone& timeZone,
                 const QString& locale, const QString& exportDate)
{
    QString out = header(selection, timeZone, locale, exportDate);
    for (const AppleRecord& record : records)
        out += element(record);
    return out + footer;
}

FileSink::FileSink(const QString& path, const QString& header) : m_file(path)
{
    // Unbuffered: every byte reaches the system in a checked write, none in the close.
    if (!m_file.open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Unbuffered))
        throw SliceWriteError(path);
    // The header only waits in the buffer here, so after construction the file exists but is still
    // empty.
    m_buffer = header.toUtf8();
}

void FileSink::append(const AppleRecord& record)
{
    m_buffer += element(record).toUtf8();
    // Checked after a whole element is added, so the buffer can pass the limit by the length of
    // one element: 262100 pending bytes and 300 new ones go out as one block of 262400.
    if (m_buffer.size() >= flushBytes)
        flush();
}

void FileSink::finish()
{
    m_buffer += footer.toUtf8();
    flush();
    m_file.close();
    // close returns nothing, so a failure in it can be seen only through error().
    if (m_file.error() != QFileDevice::NoError)
        throw SliceWriteError(m_file.fileName());
}

void FileSink::flush()
{
    // A failed write returns -1 and a short one returns fewer bytes than asked; both differ from
    // the size and throw. The buffer is cleared only after everything was taken.
    if (m_file.write(m_buffer) != m_buffer.size())
        throw SliceWriteError(m_file.fileName());
    m_buffer.clear();
}

} // namespace DodiZavudiKit::ExportXMLWriter
