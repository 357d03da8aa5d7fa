/*
 * Recognises crash reports among the core's error lines and formats them for the log. parse() goes
 * from cheap checks to strict ones: first character, JSON, kind, name, then frames. A bad name
 * rejects the whole line, while bad frames are just left out.
 */
#include "DodiZavudiKit/Core/CoreCrashLine.h"

#include <algorithm>

#include "DodiZavudiKit/Foundation/JSONValue.h"

namespace DodiZavudiKit {

namespace {

// A name or frame over its limit is refused whole, not cut; valid frames after the eighth are
// dropped.
constexpr qsizetype maxNameLength = 40;
constexpr qsizetype maxFrameLength = 160;
constexpr qsizetype maxFrames = 8;

bool isAsciiLetter(QChar c) { return (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z'); }

bool isValidName(const QString& name)
{
    // The empty test is needed because all_of is true for an empty range. "TypeError" passes,
    // "Type Error" does not.
    return !name.isEmpty() && name.size() <= maxNameLength && std::all_of(name.begin(), name.end(), isAsciiLetter);
}

bool isValidFrame(const QString& frame)
{
    static const QString punctuation = QStringLiteral("_$.<>[] :/?-");
    return !frame.isEmpty() && frame.size() <= maxFrameLength && std::all_of(frame.begin(), frame.end(), [](QChar c) {
        return isAsciiLetter(c) || (c >= u'0' && c <= u'9') || punctuation.contains(c);
    });
}

QStringList frames(const JSONValue::Object& object)
{
    const auto at = object.constFind(QStringLiteral("at"));
    const JSONValue::Array* items = at != object.constEnd() ? at->ifArray() : nullptr;
    if (!items)
        return {};
    QStringList all;
    for (const JSONValue& item : *items) {
        const std::optional<JSONString> frame = item.ifString();
        if (!frame)
            return {}; // a mixed list is no list of frames
        all.append(frame->toString());
    }
    // Filtering comes after the type check: "main core.mjs:10:5", "a(b)" and "run core.mjs:2:1"
    // keep the first and third, as parentheses are not allowed.
    QStringList kept;
    for (const QString& frame : all)
        if (isValidFrame(frame) && kept.size() < maxFrames)
            kept.append(frame);
    return kept;
}

} // namespace

std::optional<CoreCrashLine> CoreCrashLine::parse(const QString& line)
{
    // Most lines on standard error are not JSON objects at all: tell them by their first character
    // instead of a failed parse, so a flood of them stays cheap.
    const auto first = std::find_if(line.cbegin(), line.cend(),
                                    [](QChar c) { return c != u' ' && c != u'\t' && c != u'\n' && c != u'\r'; });
    if (first == line.cend() || *first != u'{')
        return std::nullopt;
    JSONValue value;
    try {
        value = JSONValue::parse(line.toUtf8());
    } catch (const JSONError&) {
        return std::nullopt;
    }
    const JSONValue::Object* object = value.ifObject();
    if (!object)
        return std::nullopt;
    // "fatal" wins when both members exist. If it is not a string the line is refused, without
    // falling back to "unhandled".
    auto kindMember = object->constFind(QStringLiteral("fatal"));
    Kind kind = Kind::fatal;
    if (kindMember == object->constEnd()) {
        kindMember = object->constFind(QStringLiteral("unhandled"));
        kind = Kind::unhandled;
    }
    if (kindMember == object->constEnd() || !kindMember->ifString())
        return std::nullopt;
    const QString name = kindMember->ifString()->toString();
    if (!isValidName(name))
        return std::nullopt;
    return CoreCrashLine{kind, name, frames(*object)};
}

QString CoreCrashLine::logText() const
{
    QString text = (kind == Kind::fatal ? QStringLiteral("fatal ") : QStringLiteral("unhandled ")) + name;
    if (!at.isEmpty())
        text += QStringLiteral(" at ") + at.join(QStringLiteral(" < "));
    return text;
}

// For example, status 9 with signal set reads "status 9, Grund signal".
QString CoreExit::describe(int status, bool signal)
{
    return QStringLiteral("status %1, Grund %2").arg(status).arg(signal ? QStringLiteral("signal")
                                                                        : QStringLiteral("exit"));
}

} // namespace DodiZavudiKit
