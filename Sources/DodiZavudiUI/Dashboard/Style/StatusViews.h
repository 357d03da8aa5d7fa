#pragma once

#include "DodiZavudiKit/Models/Chart/DashboardKPI.h"
#include "DodiZavudiUI/Dashboard/Style/DashboardText.h"

#include "BramwickUI/KeptPixels.h"
#include "BramwickUI/Shell/BusySpinnerView.h"

#include <QMarginsF>
#include <QWidget>

#include <optional>

namespace DodiZavudiKit {
class DashboardStore;
}

namespace DodiZavudiUI {

struct LineIconStyle {
    static constexpr qreal side = 14;
    // The glyph, centred in the square.
    static constexpr qreal glyph = 12;
};

// A symbol image of a card head: 12-point light, in a 14-point square, in a colour of the palette
// where it paints.
class LineIcon : public QWidget {
    Q_OBJECT

public:
    LineIcon(QString systemName, DashboardText::Role color, QWidget* parent = nullptr);

    void setSystemName(const QString& systemName);

protected:
    void paintEvent(QPaintEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    QString m_name;
    DashboardText::Role m_color;
    QMetaObject::Connection m_watch;
};

struct InfoCircleStyle {
    static constexpr qreal side = 16;
    static constexpr qreal glyphSize = 14;
    static constexpr qreal borderWidth = 1;
    // The ring's ink while the help is open, and otherwise.
    static constexpr double openBorderOpacity = 0.28;
    static constexpr double borderOpacity = 0.16;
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
    BramwickUI::KeptPixels m_pixels;
};

struct InfoPopupBoxStyle {
    // Leading, top, trailing, bottom.
    static constexpr QMarginsF padding{12, 10, 12, 11};
    static constexpr qreal titleSize = 12.8;
    // Below the title, and above the source.
    static constexpr qreal titleGap = 5;
    static constexpr qreal bodySize = 12.16;
    static constexpr qreal sourceGap = 7;
    static constexpr qreal sourceSize = 10.88;
    static constexpr qreal radius = 10;
    static constexpr qreal borderWidth = 1;
    static constexpr double borderOpacity = 0.1;
};

// The box of a help popup: title, body and source, on the panel colour with a soft shadow.
class InfoPopupBox : public QWidget {
    Q_OBJECT

public:
    explicit InfoPopupBox(const DodiZavudiKit::DashboardKPI::Help& help, QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;
};

struct BusySpinnerStyle {
    static constexpr qreal side = 13.6;
    // The track's ink under the turning arc.
    static constexpr double trackInk = 0.16;
};

// The dashboard's busy ring: the kit's ring in its look, a quarter arc turning once in 0.7 s in the
// palette's text colour over a faint track, 13.6 pt square.
class BusySpinner : public BramwickUI::BusySpinnerView {
    Q_OBJECT

public:
    explicit BusySpinner(QWidget* parent = nullptr);

    static BramwickUI::BusySpinner::Look look();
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
} // namespace DodiZavudiUI
namespace DodiZavudiUI {
// A context menu with the system's Copy, which puts the text on the pasteboard.
void copyContextMenu(QWidget* widget, const QString& text, const DodiZavudiKit::DashboardStore& store);

// The text as the widget's tooltip, or none.
void optionalHelp(QWidget* widget, const std::optional<QString>& text);

} // namespace DodiZavudiUI
