#pragma once

#include "DodiZavudiKit/Models/Chart/DashboardKPI.h"
#include "DodiZavudiUI/Dashboard/Style/DashboardText.h"

#include <QWidget>

#include <optional>

namespace DodiZavudiKit {
class DashboardStore;
}

namespace DodiZavudiUI {

// A symbol image of a card head: 12-point light, in a 14-point square, in the caller's colour.
class LineIcon : public QWidget {
    Q_OBJECT

public:
    LineIcon(QString systemName, QColor color, QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString m_name;
    QColor m_color;
};

// The (i) glyph of a help button.
class InfoCircle : public QWidget {
    Q_OBJECT

public:
    explicit InfoCircle(bool open, QWidget* parent = nullptr);
    void setOpen(bool open);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    bool m_open;
};

// The box of a help popup: title, body and source, on the panel colour with a soft shadow.
class InfoPopupBox : public QWidget {
    Q_OBJECT

public:
    explicit InfoPopupBox(const DodiZavudiKit::DashboardKPI::Help& help, QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;
};

// A quarter arc turning once in 0.7 s. Every spinner turns from one shared frame timer and takes its
// angle from the clock, so spinners shown at different moments turn in step.
class BusySpinner : public QWidget {
    Q_OBJECT

public:
    explicit BusySpinner(QWidget* parent = nullptr);
    ~BusySpinner() override;

    // The arc's rotation in degrees at a time in seconds.
    static double angle(double seconds);

protected:
    void paintEvent(QPaintEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
};

// When a status line speaks its text: not an empty text; a first text only once announcements are
// armed; any later text that differs from the one recorded.
struct StatusAnnouncementRule {
    static bool announces(const std::optional<QString>& seen, const QString& text, bool armed);
};

// Speaks the widget's status text through the shared announcer by the rule above, with what was
// seen recorded on the widget; call it when the widget shows and whenever its text changes.
void announcesStatus(QWidget* widget, const QString& text);

} // namespace DodiZavudiUI

class QMenu;
namespace DodiZavudiUI {
// The menu of copyContextMenu: the system's Copy, which puts the text on the pasteboard.
QMenu* copyMenu(QWidget* parent, const QString& text);
}
namespace DodiZavudiUI {
// A context menu with the system's Copy, which puts the text on the pasteboard.
void copyContextMenu(QWidget* widget, const QString& text, const DodiZavudiKit::DashboardStore& store);

// The text as the widget's tooltip, or none.
void optionalHelp(QWidget* widget, const std::optional<QString>& text);

} // namespace DodiZavudiUI
