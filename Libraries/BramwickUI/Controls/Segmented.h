#pragma once

#include "BramwickUI/ClickableControl.h"
#include "BramwickUICore/Text/CSSFont.h"

#include <QList>
#include <QVariant>

namespace BramwickUI {

class ArrowKeyGroup;

struct SegmentedStyle {
    static BramwickUICore::CSSFont css() { return {12, QFont::DemiBold, 1.5}; }
    static constexpr qreal segmentRadius = 7;
    static constexpr qreal rowRadius = 9;
    static constexpr qreal horizontalPadding = 11;
    static constexpr qreal verticalPadding = 4;
    static constexpr qreal spacing = 2;
    static constexpr double selectedOpacity = 0.18;
};

struct SegmentOption {
    QVariant value;
    QString title;
};

// One segment: a plain button, selected when its value is the selection.
class Segment : public ClickableControl {
    Q_OBJECT

public:
    Segment(const SegmentOption& option, QWidget* parent);

    const SegmentOption& option() const { return m_option; }
    bool isSelected() const { return m_selected; }
    void setSelected(bool selected);

    QSize sizeHint() const override;
    void addAccessibleState(QAccessible::State& state) const override { state.selected = m_selected; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    SegmentOption m_option;
    bool m_selected = false;
};

// A compact picker of one value out of a few. A click sets the selection, also to the value it has.
// The row is one Tab stop, entered at the selected segment; the arrow keys move between segments and
// Space or Return picks one.
class Segmented : public QWidget {
    Q_OBJECT

public:
    Segmented(const QList<SegmentOption>& options, const QVariant& selection, QWidget* parent = nullptr);

    QVariant selection() const { return m_selection; }
    void setSelection(const QVariant& value);
    const QList<Segment*>& segments() const { return m_segments; }
    // The first segment with the selected value; none when no option has it.
    Segment* selectedSegment() const;

Q_SIGNALS:
    // Every activation, with the value it set.
    void selected(const QVariant& value);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QVariant m_selection;
    QList<Segment*> m_segments;
    ArrowKeyGroup* m_arrows;
};

} // namespace BramwickUI
