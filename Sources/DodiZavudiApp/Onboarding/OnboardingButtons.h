#pragma once

#include "BramwickUI/ClickableControl.h"
#include "BramwickUI/Motion/Spring.h"

#include <QColor>

class QShortcut;

namespace DodiZavudiApp {

// The press feedback of the onboarding's buttons: while pressed the button shrinks to 0.96 and dims
// to 0.85, springing back on release. Paint code applies it around the button's centre.
class OnboardingPressStyle {
public:
    explicit OnboardingPressStyle(QAbstractButton* button);

    qreal scale() const { return 1 - 0.04 * m_pressed.value(); }
    qreal opacity() const { return 1 - 0.15 * m_pressed.value(); }
    // Scales the painter about the centre of rect and dims it.
    void apply(QPainter& painter, const QRectF& rect) const;

private:
    BramwickUI::Spring m_pressed;
};

// A capsule button of the onboarding: its label as plain text, the whole capsule clickable, drawn at
// 0.4 while disabled. The accent one may answer Return.
class OnboardingCapsuleButton : public BramwickUI::ClickableControl {
    Q_OBJECT

public:
    struct Look {
        qreal fontSize;
        QFont::Weight weight;
        QColor text;
        QColor fill;
        int horizontalInset;
        int verticalInset;
    };

    OnboardingCapsuleButton(const QString& title, Look look, QWidget* parent);

    // The focus ring lies inside the capsule: it stands out from the fill it covers and from the
    // window beyond the edge.
    static QColor focusRingColor(const Look& look);

    // The label and the accessible name.
    void setTitle(const QString& title);
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }
    // How much of the button shows while its page reveals it, 0 to 1.
    void setRevealed(qreal revealed);

protected:
    void paintEvent(QPaintEvent* event) override;
    QPainterPath hitShape() const override;

private:
    Look m_look;
    OnboardingPressStyle m_press;
    qreal m_revealed = 1;
};

class OnboardingAccentButton : public OnboardingCapsuleButton {
    Q_OBJECT

public:
    OnboardingAccentButton(const QString& title, bool enabled, bool isDefault, std::function<void()> action,
                           QWidget* parent = nullptr);

    static Look look();
    bool isDefault() const { return m_shortcut != nullptr; }

private:
    QShortcut* m_shortcut = nullptr;
};

class OnboardingQuietButton : public OnboardingCapsuleButton {
    Q_OBJECT

public:
    OnboardingQuietButton(const QString& title, bool enabled, std::function<void()> action, QWidget* parent = nullptr);

    static Look look();
};

// A text link of the onboarding in the accent colour, at a given size and weight.
class OnboardingLink : public BramwickUI::ClickableControl {
    Q_OBJECT

public:
    OnboardingLink(const QString& title, qreal size, QFont::Weight weight, std::function<void()> action,
                   QWidget* parent = nullptr);

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
};

} // namespace DodiZavudiApp
