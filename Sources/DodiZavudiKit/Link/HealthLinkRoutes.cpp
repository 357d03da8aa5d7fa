/*
 * Translates between the link and the core: a link method name becomes a core method name, an open
 * id becomes a period in days, and a core failure becomes a link error. Names missing from the
 * route table give nullopt, which the handler turns into methodNotFound. The functions keep no
 * state beyond constant tables built on first use.
 */
#include "DodiZavudiKit/Link/HealthLinkRoutes.h"

#include "DodiZavudiKit/Backends/RPCError.h"

#include <QHash>

namespace DodiZavudiKit {

using BramwickLinkCore::LinkError;
using BramwickLinkCore::LinkErrorCode;

namespace {

const QHash<QString, QString>& routes()
{
    static const QHash<QString, QString> table{
        {QStringLiteral("health.range"), QStringLiteral("link.range")},
         {QStringLiteral("health.day"), QStringLiteral("link.day")},
          {QStringLiteral("health.text"), QStringLiteral("link.text")},
           {QStringLiteral("health.measurements"), QStringLiteral("link.measurements")},
            {QStringLiteral("health.workout"), QStringLiteral("link.workout")},
             {QStringLiteral("health.profile"), QStringLiteral("link.profile")},
              {QStringLiteral("health.settings"), QStringLiteral("link.settings")},
               {QStringLiteral("legacy.import"), QStringLiteral("link.legacyImport")},
              };
    return table;
}

} // namespace

const QStringList& HealthLinkRoutes::linkMethods()
{
    // Kept beside the hash because a QHash has no stable order. A new route belongs in both:
    // missing here it works but is not advertised, missing there it is advertised but not found.
    static const QStringList
        methods{QStringLiteral("health.range"),    QStringLiteral("health.day"),
                                                                  QStringLiteral("health.text"),     QStringLiteral("health.measurements"),
                                                                                                                    QStringLiteral("health.workout"),  QStringLiteral("health.profile"),
                                                                                                                                                                      QStringLiteral("health.settings"), QStringLiteral("legacy.import")};
    return methods;
}

const QStringList& HealthLinkRoutes::capabilities()
{
    static const QStringList list = linkMethods() + QStringList{QStringLiteral("app.open.days")};
    return list;
}

std::optional<QString> HealthLinkRoutes::coreMethod(const QString& linkMethod)
{
    const auto it = routes().constFind(linkMethod);
    return it == routes().constEnd() ? std::nullopt : std::optional(*it);
}

std::chrono::seconds HealthLinkRoutes::coreTimeout(const QString& coreMethod)
{
    return coreMethod == u"link.legacyImport" ? std::chrono::seconds(25) : std::chrono::seconds(10);
}

std::optional<qint64> HealthLinkRoutes::days(const std::optional<QString>& openId)
{
    if (!openId || !openId->startsWith(u"days:"))
        return std::nullopt;
    const QString rest = openId->mid(5);
    const bool negative = rest.startsWith(u'-');
    const QString digits = negative ? rest.mid(1) : rest;
    if (digits.isEmpty())
        return std::nullopt;
    // toLongLong would also accept surrounding spaces or a plus sign, so only plain digits may
    // pass.
    for (const QChar c : digits)
        if (c < u'0' || c > u'9')
            return std::nullopt;
    bool fits = false;
    const qint64 value = rest.toLongLong(&fits);
    // A failed conversion yields 0, which the clamp would make 1; a huge positive number has to
    // become 400 instead.
    if (!fits)
        return negative ? 1 : 400;
    // Comes before the clamp, which would turn -1 into 1. Of the other values, 0 and -5 give 1, 7
    // stays 7 and 500 gives 400.
    if (value == -1)
        return -1;
    return std::clamp<qint64>(value, 1, 400);
}

LinkError HealthLinkRoutes::linkError(std::exception_ptr failure)
{
    // Rethrowing is the way to sort a stored exception by its type; link errors pass through
    // unchanged.
    try {
        std::rethrow_exception(failure);
    } catch (const LinkError& error) {
        return error;
    } catch (const RPCError& error) {
        if (error.code() == -32602)
            return LinkError(LinkErrorCode::invalidParams);
        if (error.code() == -32000) {
            // Just these two messages are passed on as text; an unknown one falls through to the
            // checks below.
            if (error.message() == u"setup_needed" || error.message() == u"too_large")
                return LinkError(LinkErrorCode::appError, error.message());
            if (error.message() == u"busy")
                return LinkError(LinkErrorCode::busy);
        }
        if (error == RPCError::timeout())
            return LinkError(LinkErrorCode::timeout);
    } catch (...) {
    }
    return LinkError(LinkErrorCode::appError, QStringLiteral("internal"));
}

} // namespace DodiZavudiKit
