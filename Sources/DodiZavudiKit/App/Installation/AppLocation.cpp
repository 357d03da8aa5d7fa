/*
 * Decides from path text alone whether the bundle should move, where to, and what to call its
 * present place. The disk is never consulted, so links and letter case are taken as written.
 * Trailing slashes are dropped before a path is split, as bundle paths may carry one.
 */
#include "DodiZavudiKit/App/Installation/AppLocation.h"

#include <QStringList>

namespace DodiZavudiKit {

namespace {

QString lastComponent(const QString& path)
{
    QString trimmed = path;
    // The size check keeps the root "/" from becoming empty.
    while (trimmed.size() > 1 && trimmed.endsWith(u'/'))
        trimmed.chop(1);
    return trimmed.mid(trimmed.lastIndexOf(u'/') + 1);
}

QString withoutLastComponent(const QString& path)
{
    QString trimmed = path;
    while (trimmed.size() > 1 && trimmed.endsWith(u'/'))
        trimmed.chop(1);
    const qsizetype slash = trimmed.lastIndexOf(u'/');
    if (slash < 0)
        return QString();
    // "/Foo.app" has the root as parent, while a bare "Foo.app" has none and gives empty text.
    return slash == 0 ? QStringLiteral("/") : trimmed.left(slash);
}

} // namespace

bool AppLocation::needsMove(const QString& path, bool isDev, const QString& home)
{
    if (isDev || path.isEmpty())
        return false;
    // The added slash stops "/Applications2/Foo.app" from matching.
    if (path.startsWith(applications + u'/'))
        return false;
    QString ownApplications = home;
    if (!ownApplications.endsWith(u'/'))
        ownApplications += u'/';
    ownApplications += QStringLiteral("Applications/");
    return !path.startsWith(ownApplications);
}

QString AppLocation::destination(const QString& bundlePath) { return applications + u'/' + lastComponent(bundlePath); }

QString AppLocation::folderName(const QString& bundlePath)
{
    // Components as a path splits them: the root "/" first, then the names.
    QStringList components = bundlePath.split(u'/', Qt::SkipEmptyParts);
    if (bundlePath.startsWith(u'/'))
        components.prepend(QStringLiteral("/"));
    // "/Volumes/Lumo/Foo.app" splits into "/", "Volumes", "Lumo", "Foo.app" and answers "Lumo",
    // however deep the bundle lies.
    if (components.size() > 2 && components[0] == u"/" && components[1] == u"Volumes")
        return components[2];
    const QString parent = withoutLastComponent(bundlePath);
    // The root has no last name to take, so it is returned as it is.
    return parent == u"/" ? parent : lastComponent(parent);
}

bool AppLocation::isOnVolume(const QString& path) { return path.startsWith(QStringLiteral("/Volumes/")); }

} // namespace DodiZavudiKit
