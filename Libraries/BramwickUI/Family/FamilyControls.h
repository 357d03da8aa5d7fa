#pragma once

#include "BramwickUI/AnimationClock.h"
#include "BramwickUI/ClickableControl.h"
#include "BramwickUI/Controls/ToggleControl.h"
#include "BramwickUICore/Family/FamilyStyle.h"

#include <QMargins>
#include <QVBoxLayout>
#include <optional>

namespace BramwickUI {

class FamilySpotlight;
using BramwickUICore::CapsuleKind;

// The capsule button of the family: 12.5 pt text, never wrapped, 6 by 14 points of padding, a filled
// continuous capsule and, for the secondary kind, a hairline border.
class CapsuleButtonStyle : public ClickableControl {
    Q_OBJECT

public:
    CapsuleButtonStyle(const QString& title, CapsuleKind kind = CapsuleKind::primary, QWidget* parent = nullptr);

    CapsuleKind kind() const { return m_kind; }
    const QString& title() const { return m_title; }
    void setTitle(const QString& title);
    BramwickUICore::CapsuleLook look() const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    QPainterPath hitShape() const override;
    void paintEvent(QPaintEvent* event) override;

private:
    QString m_title;
    CapsuleKind m_kind;
};

// The family switch: the label, at least 8 points, then a 32 by 18 capsule track with a 14 point knob.
// The whole row flips the value; the knob moves in 0.15 s, at once under reduce motion.
class FamilyToggleStyle : public ToggleControl {
    Q_OBJECT

public:
    FamilyToggleStyle(const QString& label, bool on, QWidget* parent = nullptr,
                      AnimationClock& clock = AnimationClock::shared());

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
};

// A padded container with 12 point continuous corners: the card colour and a hairline, or under the
// living light the card glass with the pointer spotlight.
class FamilyCard : public QWidget {
    Q_OBJECT

public:
    explicit FamilyCard(const QMargins& padding, QWidget* parent = nullptr);

    QVBoxLayout* contentLayout() const { return m_layout; }
    const FamilySpotlight* spotlight() const { return m_spotlight; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QVBoxLayout* m_layout;
    FamilySpotlight* m_spotlight;
};

// A flat icon button for toolbars: an 18 point symbol in the text colour with 5 points around it, a
// faint rounded square under the pointer while enabled.
class FamilyToolbarIconStyle : public ClickableControl {
    Q_OBJECT

public:
    FamilyToolbarIconStyle(const QString& symbol, const QString& label, QWidget* parent = nullptr);

    QSize sizeHint() const override { return QSize(28, 28); }
    QColor hoverFill() const;

protected:
    QPainterPath hitShape() const override;
    void paintEvent(QPaintEvent* event) override;

private:
    QString m_symbol;
};

// A 24 point button with the "⤢" arrows, drawn (the kit's font has no such glyph), asking for an
// enlarged view. Its label is only the tooltip and the accessible name.
class FamilyEnlargeButton : public ClickableControl {
    Q_OBJECT

public:
    explicit FamilyEnlargeButton(const QString& label, QWidget* parent = nullptr);

    QSize sizeHint() const override { return QSize(24, 24); }
    QColor glyphColour() const;
    QColor hoverFill() const;

protected:
    QPainterPath hitShape() const override;
    void paintEvent(QPaintEvent* event) override;
};

} // namespace BramwickUI
