/*
 * Chooses the folder for the app's data. Both public functions ask isolatedRoot, so for the same
 * inputs the chosen path and the isolation flag agree.
 */
#include "DodiZavudiKit/App/UserData/DevDataRoot.h"

#include <QDir>

#include <optional>

namespace DodiZavudiKit {

namespace {

// Spaces and tabs only; a line break is part of the value.
QString trimHorizontal(const QString& text)
{
    qsizetype begin = 0;
    qsizetype end = text.size();
    const auto horizontal = [](QChar c) { return c == u' ' || c == u'\t'; };
    while (begin < end && horizontal(text[begin]))
        ++begin;
    while (end > begin && horizontal(text[end - 1]))
        --end;
    return text.mid(begin, end - begin);
}

std::optional<QString> isolatedRoot(bool isDev, const QProcessEnvironment& environment)
{
    if (!isDev || !environment.contains(DevDataRoot::environmentKey))
        return std::nullopt;
    const QString value = trimHorizontal(environment.value(DevDataRoot::environmentKey));
    // Only an absolute path is accepted: an empty value, "data" or "~/data" falls back to the
    // standard folder.
    if (!value.startsWith(u'/'))
        return std::nullopt;
    // Gives one spelling for equal paths: "/tmp/dev/../data/" becomes "/tmp/data".
    return QDir::cleanPath(value);
}

} // namespace

QString DevDataRoot::appData(bool isDev, const QProcessEnvironment& environment, const QString& standard)
{
    return isolatedRoot(isDev, environment).value_or(standard);
}

bool DevDataRoot::isIsolated(bool isDev, const QProcessEnvironment& environment)
{
    return isolatedRoot(isDev, environment).has_value();
}

} // namespace DodiZavudiKit
