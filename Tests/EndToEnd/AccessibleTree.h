#pragma once

#include <QJsonObject>
#include <QList>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

// The accessible objects of the app's shown windows as a screen reader reads them over AT-SPI, walked
// by the walker script next to this file.
class AccessibleTree {
public:
    struct Node {
        QString role;
        QString name;
        QString description;
        QStringList states;
        QStringList interfaces;
        // Rows and columns, where the object is a table.
        std::optional<std::pair<int, int>> tableSize;
        QStringList columnHeaders;
        // The role and name of each column's head object, where the object is a table; empty pairs
        // for columns without one.
        QList<std::pair<QString, QString>> columnHeadObjects;
        // Row and column, where the object is a child of a table.
        std::optional<std::pair<int, int>> cell;
        QList<Node> children;
    };

    // Walks the tree on the session bus this process names; none, with the reason in `error`, when
    // the walk fails.
    static std::optional<AccessibleTree> read(QString* error = nullptr);

    // Runs the first action of the first showing object of that role and name, as a screen reader's
    // user would; false, with the reason in `error`, when there is none.
    static bool press(const QString& role, const QString& name, QString* error = nullptr);

    const QList<Node>& windows() const { return m_windows; }

    // Every object, depth first, with the path of roles and names from its window down to it.
    void visit(const std::function<void(const Node& node, const QStringList& path)>& visitor) const;
    QList<const Node*> find(const std::function<bool(const Node&)>& match) const;
    // The paths of interactive objects (buttons, boxes, list items, sliders, links...) with no name.
    QStringList unnamedControls() const;

    // One line per object, indented by depth, for a failure's message and for reading.
    QString printed() const;

private:
    QList<Node> m_windows;
};
