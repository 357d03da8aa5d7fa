/*
 * Builds the parameters for the message table and feedback calls and turns the message answer into
 * Messages.
 */
#include "DodiZavudiKit/Backends/Methods/StartupMethods.h"

using namespace Qt::StringLiterals;

namespace DodiZavudiKit::CoreMethods {

JSONValue messagesParams(const QString& locale) { return ObjectWriter().always(u"locale"_s, locale).value(); }

// The locale is taken from the answer and not from the request; both members are read as required.
Messages decodeMessages(const JSONValue& answer)
{
    const ObjectReader reader(answer);
    return Messages(reader.required<QString>(u"locale"_s), reader.required<QHash<QString, QString>>(u"messages"_s));
}

JSONValue feedbackParams(const QString& version, const QString& macos, const QString& arch)
{
    return ObjectWriter().always(u"version"_s, version).always(u"macos"_s, macos).always(u"arch"_s, arch).value();
}

} // namespace DodiZavudiKit::CoreMethods
