/*
 * Declares a clickable text whose font comes from a small comparable style value and whose size
 * comes from its title. The title changes only through setTitle(), which keeps the accessible name
 * and the geometry in step with it.
 */
#pragma once

#include "BramwickUI/ClickableControl.h"
#include "BramwickUICore/Text/CSSFont.h"

namespace BramwickUI {

// A button that looks like a text link: mist, the theme's accent under the pointer.
struct LinkButtonStyle {
    qreal size = 13;
    BramwickUICore::CSSFont css() const { return {size, QFont::Normal, 1.5}; }
    bool operator==(const LinkButtonStyle&) const = default;
};

class LinkButton : public ClickableControl {
    Q_OBJECT

public:
    LinkButton(const QString& title, const LinkButtonStyle& style = {}, QWidget* parent = nullptr);

    QString title() const { return m_title; }
    void setTitle(const QString& title);
    const LinkButtonStyle& style() const { return m_style; }
    QColor textColor() const;

    QSize sizeHint() const override;
    // The minimum equals the hint, so a layout that respects it can't squeeze the title.
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString m_title;
    LinkButtonStyle m_style;
};

} // namespace BramwickUI
