#pragma once

#include "BramwickUI/ClickableControl.h"

#include <optional>

namespace BramwickUI {

class CSSText;

struct ChoiceTileStyle {
    static constexpr qreal radius = 12;
    static constexpr double activeFill = 0.14;
    static constexpr double activeBorder = 0.6;
    static constexpr double hoveredFillFactor = 2;
    static constexpr qreal dot = 7;
    static constexpr qreal minimumHeight = 52;
    static constexpr qreal previewWellHeight = 34;
};

// The surface both tiles share: the accent while active, a brighter fill under the pointer while not.
// The tile only reports clicks; which one is active is the caller's state.
class ChoiceSurface : public ClickableControl {
    Q_OBJECT

public:
    explicit ChoiceSurface(bool active, QWidget* parent = nullptr);

    bool isActive() const { return m_active; }
    void setActive(bool active);

    void addAccessibleState(QAccessible::State& state) const override { state.selected = m_active; }

protected:
    virtual void activeChanged() {}
    void paintEvent(QPaintEvent* event) override;

private:
    bool m_active;
};

// A large button with an icon, a title of up to two lines, an optional detail line and, when active,
// an accent dot.
class ChoiceTile : public ChoiceSurface {
    Q_OBJECT

public:
    ChoiceTile(const QString& title, std::optional<QString> detail, const QString& systemImage, bool active,
               QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;
};

// A tile with the caller's preview above a centred title.
class PreviewChoiceTile : public ChoiceSurface {
    Q_OBJECT

public:
    PreviewChoiceTile(const QString& title, bool active, QWidget* preview, QWidget* parent = nullptr);

protected:
    void activeChanged() override;

private:
    CSSText* m_title;
};

} // namespace BramwickUI
