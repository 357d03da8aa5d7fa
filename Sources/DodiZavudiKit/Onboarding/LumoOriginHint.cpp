/*
 * Turns a recorded origin into one onboarding sentence, or into nothing when the origin is absent,
 * not from Lumo, or lacks a readable month. The month is parsed and then formatted through ICU in
 * the given locale. The result goes, with any source names, to the caller's lookup, which supplies
 * the wording.
 */
#include "DodiZavudiKit/Onboarding/LumoOriginHint.h"

#include "DodiZavudiKit/Foundation/SourceID.h"
#include "DodiZavudiKit/Models/Settings/SettingsSourceRules.h"

#include <QRegularExpression>
#include <QStringList>

#include <unicode/dtptngen.h>
#include <unicode/gregocal.h>
#include <unicode/locid.h>
#include <unicode/smpdtfmt.h>
#include <unicode/timezone.h>

#include <memory>

namespace DodiZavudiKit {

namespace {

std::optional<int> decimal(const QString& text)
{
    // toInt ignores spaces around a number, so the pattern is what refuses " 3"; "03" passes both
    // and gives 3.
    static const QRegularExpression digits(QStringLiteral("^[+-]?[0-9]+$"));
    bool ok = false;
    const int value = text.toInt(&ok, 10);
    return ok && digits.match(text).hasMatch() ? std::optional(value) : std::nullopt;
}

QString fromICU(const icu::UnicodeString& text)
{
    // The length is passed because ICU's buffer need not end in a null; the characters are copied,
    // so the result outlives the ICU string.
    return QString(reinterpret_cast<const QChar*>(text.getBuffer()), text.length());
}

icu::Locale localeFor(const QString& identifier)
{
    UErrorCode status = U_ZERO_ERROR;
    icu::Locale locale = icu::Locale::forLanguageTag(identifier.toStdString(), status);
    // An identifier that does not parse as a language tag goes to ICU's own locale constructor
    // instead of failing.
    if (U_FAILURE(status) || locale.isBogus())
        return icu::Locale(identifier.toUtf8().constData());
    return locale;
}

} // namespace

std::optional<QString> LumoOriginHint::text(const std::optional<LumoOrigin>& origin, const QString& locale,
                                            const TextLookup& text)
{
    if (!origin || !origin->fromLumo || !origin->since)
        return std::nullopt;
    const auto month = monthText(*origin->since, locale);
    if (!month)
        return std::nullopt;
    QStringList names;
    for (const QString& source : origin->sources)
        if (const auto id = fromRaw<SourceID>(source))
            names.append(SettingsSourceRules::name(*id));
    // Source texts that fromRaw does not know were left out above, so a list of unknown ones ends
    // in the sentence without names.
    if (!names.isEmpty())
        return text(QStringLiteral("macos.onboarding.fromLumo.sources"),
                                   {{QStringLiteral("sources"), names.join(QStringLiteral(", "))},
                                     {QStringLiteral("month"), *month}});
    return text(QStringLiteral("macos.onboarding.fromLumo.values"), {{QStringLiteral("month"), *month}});
}

std::optional<QString> LumoOriginHint::monthText(const QString& since, const QString& locale)
{
    // "2024-03" gives two pieces and passes, while "2024" and "2024-03-01" are refused.
    const QStringList pieces = since.split(u'-', Qt::SkipEmptyParts);
    if (pieces.size() != 2)
        return std::nullopt;
    const auto year = decimal(pieces[0]);
    const auto month = decimal(pieces[1]);
    if (!year || !month || *month < 1 || *month > 12)
        return std::nullopt;

    UErrorCode status = U_ZERO_ERROR;
    const icu::Locale icuLocale = localeFor(locale);
    std::unique_ptr<icu::TimeZone> utc(icu::TimeZone::createTimeZone(icu::UnicodeString(u"UTC")));
    icu::GregorianCalendar calendar(*utc, icuLocale, status);
    if (U_FAILURE(status))
        return std::nullopt;
    // A new calendar holds the current time, so it is cleared before the month is set. ICU counts
    // months from zero: "2024-03" becomes month 2, day 1.
    calendar.clear();
    calendar.set(*year, *month - 1, 1);
    const UDate instant = calendar.getTime(status);
    if (U_FAILURE(status))
        return std::nullopt;

    std::unique_ptr<icu::DateTimePatternGenerator> generator(
        icu::DateTimePatternGenerator::createInstance(icuLocale, status));
    if (U_FAILURE(status))
        return std::nullopt;
    // The skeleton only names the wanted fields; the generator picks their order and form for the
    // locale.
    const icu::UnicodeString pattern = generator->getBestPattern(icu::UnicodeString(u"MMMMyyyy"), status);
    icu::SimpleDateFormat formatter(pattern, icuLocale, status);
    if (U_FAILURE(status))
        return std::nullopt;
    // Without the UTC calendar the formatter would use the default time zone, and west of UTC the
    // first of March at midnight would read as February.
    formatter.setCalendar(calendar);
    icu::UnicodeString formatted;
    formatter.format(instant, formatted);
    return fromICU(formatted);
}

} // namespace DodiZavudiKit
