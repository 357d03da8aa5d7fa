#pragma once

#include "BramwickTokens/FamilyApp.h"
#include "BramwickTokens/TokenColor.h"

#include <QColor>
#include <QWidget>

#include <optional>

namespace Platform {
class Clock;
class WindowPresence;
} // namespace Platform

namespace BramwickUI {

class AnimationClock;
class LivingLightView;

// Where the light comes from: the parts a test or preview replaces.
struct LivingLightSources {
    Platform::Clock* clock = nullptr;
    AnimationClock* animations = nullptr;
    Platform::WindowPresence* presence = nullptr;
};

// The window's background: the living light while it is on (the shared preference, or the override
// when given, and neither reduce transparency nor increased contrast), else the plain surface colour.
class LivingLight : public QWidget {
    Q_OBJECT

public:
    LivingLight(const BramwickTokens::TokenColor& signature, std::optional<double> hour, std::optional<bool> enabled,
                QWidget* parent = nullptr, LivingLightSources sources = {});
    LivingLight(BramwickTokens::FamilyApp app, std::optional<double> hour, std::optional<bool> enabled,
                QWidget* parent = nullptr, LivingLightSources sources = {});

    bool isActive() const { return m_active; }
    LivingLightView* view() const { return m_view; }

Q_SIGNALS:
    void activeChanged(bool active);

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void refresh();

    std::optional<bool> m_enabled;
    LivingLightView* m_view;
    bool m_active = false;
};

// Puts the living light behind `content` and tells everything inside whether it shines.
class LivingLightRoot : public QWidget {
    Q_OBJECT

public:
    LivingLightRoot(QWidget* content, LivingLight* light, QWidget* parent = nullptr);

    LivingLight* light() const { return m_light; }
    QSize sizeHint() const override { return m_content->sizeHint(); }
    QSize minimumSizeHint() const override { return m_content->minimumSizeHint(); }

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    QWidget* m_content;
    LivingLight* m_light;
};

LivingLightRoot* familyLivingLight(QWidget* content, BramwickTokens::FamilyApp app, std::optional<double> hour = {},
                                   std::optional<bool> enabled = {}, LivingLightSources sources = {});
LivingLightRoot* familyLivingLight(QWidget* content, const BramwickTokens::TokenColor& signature,
                                   std::optional<double> hour = {}, std::optional<bool> enabled = {},
                                   LivingLightSources sources = {});

} // namespace BramwickUI
