/*
 * Loads the core's scripts from the resource folder and puts them in running order, giving up if
 * the texts or any part can't be read.
 */
#include "DodiZavudiKit/JSCore/JSCoreScripts.h"

#include <QDir>
#include <QFile>

namespace DodiZavudiKit {
namespace {

std::optional<QString> readText(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    return QString::fromUtf8(file.readAll());
}

} // namespace

std::optional<JSCoreScripts> JSCoreScripts::fromResources(const QString& resourcesPath)
{
    const QDir core(resourcesPath + QStringLiteral("/core"));
    const auto texts = readText(core.filePath(QStringLiteral("texts.json")));
    // Sorted by name, because file names decide the running order.
    const QStringList parts =
        QDir(core.filePath(QStringLiteral("parts"))).entryList({QStringLiteral("*.js")}, QDir::Files, QDir::Name);
    if (!texts || parts.isEmpty())
        return std::nullopt;
    JSCoreScripts scripts;
    scripts.prelude.append(QStringLiteral("globalThis.__lhCoreTexts = ") + *texts + QStringLiteral(";"));
    for (const QString& part : parts) {
        const auto source = readText(core.filePath(QStringLiteral("parts/") + part));
        if (!source)
            return std::nullopt;
        scripts.prelude.append(*source);
    }
    // With a.js and b.js, the prelude keeps the texts and a.js, and b.js becomes the bundle.
    scripts.bundleSource = scripts.prelude.takeLast();
    return scripts;
}

} // namespace DodiZavudiKit
