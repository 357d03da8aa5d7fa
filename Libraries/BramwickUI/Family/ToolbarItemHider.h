#pragma once

#include <QObject>
#include <QPointer>
#include <QWidget>

namespace BramwickUI {

// Hides the items of a window's header row while the expanded day band covers them. The change waits
// for the next turn of the event loop and holds the row only weakly.
class ToolbarItemHider : public QObject {
    Q_OBJECT

public:
    explicit ToolbarItemHider(QWidget* headerRow, QObject* parent = nullptr);

    void setHidden(bool hidden);
    bool isHidden() const { return m_hidden; }

private:
    void apply();

    QPointer<QWidget> m_row;
    bool m_hidden = false;
};

} // namespace BramwickUI
