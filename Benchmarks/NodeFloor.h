#pragma once
// Node's own JSON.parse and JSON.stringify of the same bytes, timed inside node: the floors the
// JSON benchmarks print beside their own figures.
#include <QByteArray>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryFile>

#include <optional>

namespace Floors {

struct NodeTimes {
    double parseNanos = 0;
    double stringifyNanos = 0;
};

// The node the build found, or the one on the path for programs built without it.
inline QString nodeExecutable()
{
#ifdef DZ_NODE
    return QStringLiteral(DZ_NODE);
#else
    return QStandardPaths::findExecutable(QStringLiteral("node"));
#endif
}

inline std::optional<NodeTimes> nodeTimes(const QByteArray& json)
{
    QTemporaryFile file;
    if (!file.open() || file.write(json) != json.size())
        return std::nullopt;
    file.flush();
    static const char* script = R"(
const text = require('fs').readFileSync(process.argv[1], 'utf8');
const median = (f) => { const t = []; for (let i = 0; i < 40; ++i) { const s = process.hrtime.bigint(); f(); t.push(Number(process.hrtime.bigint() - s)); } t.sort((a, b) => a - b); return t[20]; };
const value = JSON.parse(text);
for (let i = 0; i < 10; ++i) JSON.stringify(JSON.parse(text));
console.log(median(() => JSON.parse(text)), median(() => JSON.stringify(value)));
)";
    QProcess node;
    const QString executable = nodeExecutable();
    if (executable.isEmpty())
        return std::nullopt;
    node.start(executable, {QStringLiteral("-e"), QString::fromUtf8(script), file.fileName()});
    if (!node.waitForFinished(120000) || node.exitCode() != 0)
        return std::nullopt;
    const QList<QByteArray> parts = node.readAllStandardOutput().trimmed().split(' ');
    if (parts.size() != 2)
        return std::nullopt;
    return NodeTimes{parts[0].toDouble(), parts[1].toDouble()};
}

} // namespace Floors
