#pragma once

#include "BramwickUI/KitAccessible.h"
#include "BramwickUI/Resolve.h"
#include "BramwickUICore/Colour/DynamicColor.h"
#include "BramwickUICore/Text/CSSFont.h"

#include <QFont>
#include <QHash>
#include <QWidget>

namespace BramwickUI {

using BramwickUICore::CSSFont;
using BramwickUICore::DynamicColor;

// Plain text set with the kit's css typography: the font's natural line height plus the extra line
// spacing of the CSS line box, half of it above the first line and half below the last. Text is never
// interpreted as markup. With a line limit the last line ends in an ellipsis. The lines are kept for
// each width they were laid out at until the text or its font changes: layouts ask for them often.
class CSSText : public QWidget, public KitAccessible {
    Q_OBJECT

public:
    CSSText(const QString& text, const CSSFont& css, const ColorSource& color, QWidget* parent = nullptr);

    const QString& text() const { return m_text; }
    void setText(const QString& text);
    const CSSFont& css() const { return m_css; }
    void setCSS(const CSSFont& css);
    void setColor(const ColorSource& color);
    DynamicColor color() const { return m_color.in(this); }
    // 0 lets the text wrap without limit; 1 keeps it on one line.
    void setMaxLines(int lines);
    // Off: the text always takes its full size and never truncates or wraps.
    void setTruncates(bool truncates);
    void setAlignment(Qt::Alignment horizontal);
    void setHeading(bool heading);
    // A selectable one-line text: drag to select, copy with the standard shortcut or the context menu.
    void setSelectable(bool selectable);
    QString selectedText() const;

    // The lines as drawn at a width, the last one elided when the text does not fit.
    QStringList lines(qreal width) const;
    bool isTruncated(qreal width) const;
    qreal lineBoxHeight() const;
    qreal textHeight(int lineCount) const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;
    bool hasHeightForWidth() const override;
    int heightForWidth(int width) const override;

    QAccessible::Role accessibleRole() const override;

protected:
    void changeEvent(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    struct Laid {
        QStringList lines;
        bool truncated = false;
    };
    const Laid& laidAt(qreal width) const;
    Laid lay(qreal width) const;
    qreal naturalWidth() const;
    void changed();
    int cursorAt(qreal x) const;
    qreal lineStart(const QString& line) const;

    QString m_text;
    CSSFont m_css;
    ColorSource m_color;
    int m_maxLines = 0;
    bool m_truncates = true;
    bool m_heading = false;
    bool m_selectable = false;
    int m_anchor = 0;
    int m_cursor = 0;
    Qt::Alignment m_alignment = Qt::AlignLeft;
    mutable QHash<qreal, Laid> m_laid;
    mutable QFont m_laidFont;
};

} // namespace BramwickUI
