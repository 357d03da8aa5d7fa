/*
 * Lists a source's help texts in order, fetched through the caller's text function.
 */
#include "DodiZavudiApp/SourceSettings/OwnClientHelp.h"

namespace DodiZavudiApp {

using namespace DodiZavudiKit;

QStringList OwnClientHelp::steps(OwnClientSource source, const std::optional<QString>& redirect, const Text& text)
{
    QStringList steps{text(helpKey(source, QStringLiteral("step1")), {})};
    if (redirect)
        steps.append(text(key(source, QStringLiteral("redirect")), {{QStringLiteral("uri"), *redirect}}));
    // The keys do not move up: without a redirect the list is step1, step3, step4, three entries
    // in all.
    steps.append(text(helpKey(source, QStringLiteral("step3")), {}));
    steps.append(text(helpKey(source, QStringLiteral("step4")), {}));
    return steps;
}

} // namespace DodiZavudiApp
