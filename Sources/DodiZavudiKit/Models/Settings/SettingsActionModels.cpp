/*
 * Turns the params of a settings action into JSON and reads the answers back into plain structs.
 * Each decode wraps its value in an ObjectReader and returns a braced list, so the order of the
 * reads must match the order in which the header declares the members. The redirect addresses are
 * a type of their own with their own decode, nested in the guide.
 */
#include "DodiZavudiKit/Models/Settings/SettingsActionModels.h"

namespace DodiZavudiKit {

JSONValue SettingsActionParams::encode() const
{
    ObjectWriter writer;
    writer.always(QStringLiteral("action"), action).ifSet(QStringLiteral("payload"), payload);
    // Tests the outer optional only. A choice given as none still enters here and hands orNull an
    // empty inner optional, so it stays distinct from no choice at all.
    if (folder)
        writer.always(QStringLiteral("host"), ObjectWriter().orNull(QStringLiteral("folder"), *folder).value());
    return writer.value();
}

ActionResult ActionResult::decode(const JSONValue& value)
{
    const ObjectReader reader(value);
    // Message, folder, report and copyText are all optional strings, so two swapped reads would
    // still compile and fill the wrong members.
    return {
        reader.required<bool>(QStringLiteral("ok")),          reader.optional<QString>(QStringLiteral("message")),
                                                                                       reader.optional<QString>(QStringLiteral("folder")),   reader.optional<QString>(QStringLiteral("report")),
                                                                                                                                                                      reader.optional<QString>(QStringLiteral("copyText")), reader.optional<bool>(QStringLiteral("locked"))};
}

LocaleResult LocaleResult::decode(const JSONValue& value)
{
    const ObjectReader reader(value);
    return {reader.required<QString>(QStringLiteral("resolvedAppLocale")),
                                     reader.required<QString>(QStringLiteral("localePreference"))};
}

SettingsGuide::Redirects SettingsGuide::Redirects::decode(const JSONValue& value)
{
    const ObjectReader reader(value);
    return {reader.required<QString>(QStringLiteral("oura")),
                                     reader.required<QString>(QStringLiteral("polar")),
                                                              reader.required<QString>(QStringLiteral("whoop"))};
}

SettingsGuide SettingsGuide::decode(const JSONValue& value)
{
    const ObjectReader reader(value);
    return {reader.required<QString>(
        QStringLiteral("withingsHostsLine")),
        reader.required<QString>(
            QStringLiteral("withingsHostsCommand")),
            reader.required<Redirects>(
                QStringLiteral("redirects")),
                reader.required<QString>(QStringLiteral("appleSampleJson")),
                                         reader.required<QList<QString>>(QStringLiteral("appleGuideSteps"))};
}

} // namespace DodiZavudiKit
