#pragma once

#include "DodiZavudiUI/Dashboard/Style/DashboardPalette.h"

#include <QLabel>
#include <QMetaObject>

namespace DodiZavudiUI {

// Text in the system font coloured from the dashboard palette, always plain text. The colour is taken
// again whenever the palette around it changes.
class DashboardText : public QLabel {
    Q_OBJECT

public:
    using Role = QColor DashboardPalette::*;

    DashboardText(const QString& text, double size, QFont::Weight weight, Role color, QWidget* parent = nullptr);

    void setColorRole(Role color);
    void setTextOpacity(double opacity);
    // Lets the user select and copy the text.
    void setSelectable(bool selectable);
    Role colorRole() const { return m_role; }

    // A wrapping text asks for its width on one line and wraps only when given less.
    QSize sizeHint() const override;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void applyColor();

    Role m_role;
    double m_opacity = 1;
    QMetaObject::Connection m_watch;
};

// A card's title: semibold, the palette's text colour, selectable, a heading for assistive technology.
class CardTitle : public DashboardText {
    Q_OBJECT

public:
    CardTitle(const QString& text, double size, QWidget* parent = nullptr);
};

} // namespace DodiZavudiUI
