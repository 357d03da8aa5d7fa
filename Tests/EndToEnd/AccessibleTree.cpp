/*
 * Reads the accessibility tree of the running app through a Python walker script and turns it into
 * nodes that tests can search. Both read() and press() go through runWalker(), which starts the
 * script as its own process and repeats it while the app has no window yet. read() parses the JSON
 * the script prints and builds one node tree per window with nodeOf(). The searches and the
 * printed form all rest on visit(), so they share its order: a parent before its children, windows
 * as the walker listed them.
 */
#include "AccessibleTree.h"

#include "TestSupport/TestPaths.h"

#include <QElapsedTimer>
#include <QJsonArray>
#include <QJsonDocument>
#include <QProcess>
#include <QSet>
#include <QThread>

namespace {

// The walker's exit code while the app has no shown window on the accessibility bus yet.
constexpr int noWindow = 2;

// Builds a node and, by recursion, everything below it. A missing key gives an empty string or
// list, while tableSize and cell stay unset, so callers can tell "not a table" from "a table
// without rows".
AccessibleTree::Node nodeOf(const QJsonObject& object)
{
    AccessibleTree::Node node;
    node.role = object.value(QStringLiteral("role")).toString();
    node.name = object.value(QStringLiteral("name")).toString();
    node.description = object.value(QStringLiteral("description")).toString();
    for (const QJsonValue& state : object.value(QStringLiteral("states")).toArray())
        node.states.append(state.toString());
    for (const QJsonValue& interface : object.value(QStringLiteral("interfaces")).toArray())
        node.interfaces.append(interface.toString());
    // Tests for the key, not for the numbers: a table reported with 0 rows and 3 columns still
    // gets the size (0, 3).
    if (object.contains(QStringLiteral("table"))) {
        const QJsonObject table = object.value(QStringLiteral("table")).toObject();
        node.tableSize =
            std::pair(table.value(QStringLiteral("rows")).toInt(), table.value(QStringLiteral("columns")).toInt());
        for (const QJsonValue& header : table.value(QStringLiteral("headers")).toArray())
            node.columnHeaders.append(header.toString());
        for (const QJsonValue& head : table.value(QStringLiteral("headObjects")).toArray())
            node.columnHeadObjects.append(
                {head[QStringLiteral("role")].toString(), head[QStringLiteral("name")].toString()});
    }
    // Any other length, including the empty array of a missing key, leaves cell unset.
    if (const QJsonArray cell = object.value(QStringLiteral("cell")).toArray(); cell.size() == 2)
        node.cell = std::pair(cell[0].toInt(), cell[1].toInt());
    for (const QJsonValue& child : object.value(QStringLiteral("children")).toArray())
        node.children.append(nodeOf(child.toObject()));
    return node;
}

// Gives [push button] "Load", or just [push button] without a name. The end-to-end tests match
// path entries by their quoted ending, so the name has to stay last and in quotes.
QString label(const AccessibleTree::Node& node)
{
    return node.name.isEmpty() ? QStringLiteral("[%1]").arg(node.role)
                               : QStringLiteral("[%1] \"%2\"").arg(node.role, node.name);
}

// The path is one list shared by the whole walk. Each node appends its label before the visitor
// runs and removes it after its children, so a visitor sees the window first, the node itself last
// and its parent just before it. A visitor that wants to keep the path has to copy it.
void visitNode(const AccessibleTree::Node& node, QStringList& path,
               const std::function<void(const AccessibleTree::Node&, const QStringList&)>& visitor)
{
    path.append(label(node));
    visitor(node, path);
    for (const AccessibleTree::Node& child : node.children)
        visitNode(child, path, visitor);
    path.removeLast();
}

// What a user acts on, in AT-SPI's role names; each needs a name to be told apart.
const QSet<QString>& interactiveRoles()
{
    // Roles are compared as exact strings; a control whose role is not listed here is not reported
    // as unnamed.
    static const QSet<QString> roles{
        QStringLiteral("push button"),   QStringLiteral("push button menu"),
                                                        QStringLiteral("toggle button"), QStringLiteral("check box"),
                                                                                                        QStringLiteral("radio button"),  QStringLiteral("combo box"),
                                                                                                                                                        QStringLiteral("list item"),     QStringLiteral("slider"),
                                                                                                                                                                                                        QStringLiteral("link"),          QStringLiteral("spin button"),
                                                                                                                                                                                                                                                        QStringLiteral("menu item"),     QStringLiteral("page tab"),
                                                                                                                                                                                                                                                                                                        QStringLiteral("switch"),        QStringLiteral("entry"),
                                                                                                                                                                                                                                                                                                                                                        QStringLiteral("password text"), QStringLiteral("list"),
                                                                                                                                                                                                                                                                                                                                                                                                        QStringLiteral("table"),         QStringLiteral("tree"),
                                                                                                                                                                                                                                                                                                                                                                                                        };
    return roles;
}

// Runs the walker; its output, none with the reason in `error` when it failed.
std::optional<QByteArray> runWalker(const QStringList& arguments, QString* error)
{
    // An app registers with the registry a moment after its start.
    QElapsedTimer waited;
    // Started once, outside the loop, so the 20 seconds cover all attempts together, including the
    // time the walker itself runs.
    waited.start();
    for (;;) {
        QProcess walker;
        walker.start(QStringLiteral("/usr/bin/python3"),
            QStringList{TestSupport::sourceDir() + QStringLiteral("/Tests/EndToEnd/accessible-tree.py")} + arguments);
        // False after two minutes, and also when the process could not start. Both end the loop
        // below without another try.
        const bool finished = walker.waitForFinished(120000);
        const QByteArray out = walker.readAllStandardOutput();
        const QString err = QString::fromUtf8(walker.readAllStandardError());
        if (finished && walker.exitStatus() == QProcess::NormalExit && walker.exitCode() == 0)
            return out;
        // Only the exit code for "no window yet" is worth repeating. Code 2 after 5 seconds leads
        // to another run, code 1 fails at once, and code 2 after more than 20 seconds fails as
        // well.
        if (!finished || walker.exitCode() != noWindow || waited.elapsed() > 20000) {
            if (error)
                *error = QStringLiteral("walker %1 failed (%2): %3").arg(arguments.join(u' ')).arg(walker.exitCode()).arg(err);
            return std::nullopt;
        }
        QThread::msleep(250);
    }
}

} // namespace

// Success is the walker's exit code 0 alone; its output is dropped. A press made before the app
// has a window waits for one just as read() does.
bool AccessibleTree::press(const QString& role, const QString& name, QString* error)
{
    return runWalker({QStringLiteral("--press"), role, name}, error).has_value();
}

std::optional<AccessibleTree> AccessibleTree::read(QString* error)
{
    const std::optional<QByteArray> out = runWalker({}, error);
    if (!out)
        return std::nullopt;
    const QJsonDocument document = QJsonDocument::fromJson(*out);
    // Text that does not parse gives a null document, which ends here too. An object without
    // "windows" passes and yields an empty tree, not a failure.
    if (!document.isObject()) {
        if (error)
            *error = QStringLiteral("walker wrote no tree");
        return std::nullopt;
    }
    AccessibleTree tree;
    for (const QJsonValue& window : document.object().value(QStringLiteral("windows")).toArray())
        tree.m_windows.append(nodeOf(window.toObject()));
    return tree;
}

// One path serves all windows, since visitNode leaves it as it found it: empty again after each
// window.
void AccessibleTree::visit(const std::function<void(const Node&, const QStringList&)>& visitor) const
{
    QStringList path;
    for (const Node& window : m_windows)
        visitNode(window, path, visitor);
}

// The pointers lead into this tree's own nodes, in visiting order. They are valid only while the
// tree lives, so a caller has to keep the tree for as long as it uses the result.
QList<const AccessibleTree::Node*> AccessibleTree::find(const std::function<bool(const Node&)>& match) const
{
    QList<const Node*> found;
    visit([&](const Node& node, const QStringList&) {
        if (match(node))
            found.append(&node);
    });
    return found;
}

// A name of nothing but spaces counts as missing. Each entry is the whole path, such as [frame]
// "Main" > [panel] > [push button], because the control itself has no name to find it by.
QStringList AccessibleTree::unnamedControls() const
{
    QStringList unnamed;
    visit([&](const Node& node, const QStringList& path) {
        if (node.name.trimmed().isEmpty() && interactiveRoles().contains(node.role))
            unnamed.append(path.join(QStringLiteral(" > ")));
    });
    return unnamed;
}

QString AccessibleTree::printed() const
{
    QString text;
    visit([&](const Node& node, const QStringList& path) {
        // The path includes the node itself, hence the minus one: a window is indented by 0
        // spaces, its child by 2, a grandchild by 4.
        text += QString(2 * (path.size() - 1), QLatin1Char(' ')) + label(node);
        if (!node.description.isEmpty())
            text += QStringLiteral(" — ") + node.description;
        // A table of 7 rows and 2 columns ends in {table 7×2: Day|Steps}; without headers nothing
        // follows the colon.
        if (node.tableSize)
            text += QStringLiteral(" {table %1×%2: %3}")
                                       .arg(node.tableSize->first)
                                       .arg(node.tableSize->second)
                                       .arg(node.columnHeaders.join(u'|'));
        text += u'\n';
    });
    return text;
}
