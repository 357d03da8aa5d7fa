#pragma once

#include "BramwickUI/AnimationClock.h"
#include "BramwickUI/ClickableControl.h"
#include "BramwickUICore/Colour/DynamicColor.h"
#include "BramwickUICore/Text/CSSFont.h"

#include <QPointer>

#include <chrono>

class QGraphicsOpacityEffect;

namespace BramwickUI {

using namespace Qt::StringLiterals;

using BramwickUICore::DynamicColor;

enum class DisclosureMarker { chevron, triangle };

// The header's look: its marker and the size of its text (the chevron is 3 points smaller).
struct BramwickDisclosureStyle {
    DisclosureMarker marker = DisclosureMarker::chevron;
    qreal size = 13;

    static BramwickDisclosureStyle bramwick() { return {}; }
    BramwickUICore::CSSFont css() const { return {size, QFont::Normal, 1.5}; }
    static constexpr qreal markerSpacing = 4;
    static constexpr std::chrono::milliseconds toggleDuration{150};
    bool operator==(const BramwickDisclosureStyle&) const = default;
};

// The clickable header line of a collapsible section: marker and title across the full width, the
// theme's accent under the pointer. It flips its open state on click. A caller's own label view takes
// the title's place: it gets the header's font and colour, and the marker sits 4 points before it.
class DisclosureHeader : public ClickableControl {
    Q_OBJECT

public:
    DisclosureHeader(const QString& title, const BramwickDisclosureStyle& style, QWidget* parent = nullptr);
    DisclosureHeader(QWidget* label, const BramwickDisclosureStyle& style, QWidget* parent = nullptr);

    bool isOpen() const { return m_open; }
    void setOpen(bool open);
    // The marker text of the triangle kind, and the accessibility value of both kinds.
    static QString markerText(bool open) { return open ? u"\u25BE"_s : u"\u25B8"_s; }
    QString shownText() const;
    QString symbolName() const;
    const BramwickDisclosureStyle& style() const { return m_style; }

    QSize sizeHint() const override;
    QString accessibleValue() const override { return markerText(m_open); }

Q_SIGNALS:
    void openChanged(bool open);

protected:
    void stateChanged() override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    qreal markerWidth() const;
    DynamicColor foreground() const;

    QString m_title;
    QWidget* m_label = nullptr;
    BramwickDisclosureStyle m_style;
    bool m_open = false;
};

// A header above a body that shows only while open; it starts closed. The chevron kind fades the body
// in and out, the triangle kind switches at once.
class Disclosure : public QWidget {
    Q_OBJECT

public:
    Disclosure(const QString& title, qreal size, QWidget* content, DisclosureMarker marker = DisclosureMarker::chevron,
               QWidget* parent = nullptr);
    // The kit's header over a caller's own label view.
    Disclosure(QWidget* label, const BramwickDisclosureStyle& style, QWidget* content, QWidget* parent = nullptr);

    DisclosureHeader* header() const { return m_header; }

private:
    Disclosure(DisclosureHeader* header, QWidget* content, QWidget* parent);
    void reveal(bool open);

    DisclosureHeader* m_header;
    QWidget* m_content;
    // Only while the body fades: an effect renders its widget offscreen, which a resting body need not pay.
    QPointer<QGraphicsOpacityEffect> m_opacity;
    Animation m_fade;
};

} // namespace BramwickUI
