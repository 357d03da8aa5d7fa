/*
 * Splits a chosen path into its last component for display and a flag for iCloud Drive, using text
 * alone without touching the disk.
 */
#include "DodiZavudiKit/Onboarding/OnboardingFolderLabel.h"

namespace DodiZavudiKit {

using namespace Qt::StringLiterals;

namespace {

QString lastComponent(const QString& path)
{
    if (path.isEmpty())
        return {};
    QString trimmed = path;
    // Trailing slashes go first, so "/a/b//" gives "b", while "/" keeps its single slash and is
    // returned as it is.
    while (trimmed.size() > 1 && trimmed.endsWith(u'/'))
        trimmed.chop(1);
    if (trimmed == u"/"_s)
        return trimmed;
    return trimmed.mid(trimmed.lastIndexOf(u'/') + 1);
}

} // namespace

OnboardingFolderLabel::Label OnboardingFolderLabel::label(const QString& path, const QString& home)
{
    const QString relative = u"Library/Mobile Documents"_s;
    QString root;
    if (home.isEmpty())
        root = relative;
    else if (home.endsWith(u'/'))
        root = home + relative;
    else
        root = home + u'/' + relative;
    // The closing slash keeps a sibling such as "Mobile Documents2" from matching; the folder
    // itself without a slash does not match either.
    root += u'/';
    return {lastComponent(path), path.startsWith(root, Qt::CaseSensitive)};
}

} // namespace DodiZavudiKit
