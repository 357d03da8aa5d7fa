/*
 * Chooses between the drawn light and a flat surface as a background, and stacks content on top of
 * it. Changes of the preference and of the appearance settings all lead to refresh(), which shows
 * the inner view or hides and stops it, and emits activeChanged when the result differs from
 * before. LivingLightRoot listens to that signal and writes the state into its environment for the
 * content to read.
 */
#include "BramwickUI/Family/LivingLight.h"

#include "BramwickTokens/FamilyTokens.h"
#include "BramwickUI/AnimationClock.h"
#include "BramwickUI/Environment.h"
#include "BramwickUI/Family/FamilyLight.h"
#include "BramwickUI/Family/FamilyPreferences.h"
#include "BramwickUI/Family/LivingLightView.h"
#include "BramwickUICore/Family/LivingLightState.h"
#include "Platform/Appearance.h"
#include "Platform/Clock.h"
#include "Platform/Defaults.h"
#include "Platform/WindowPresence.h"

#include <QPainter>

namespace BramwickUI {

// Each null source falls back to the system or shared instance. The view keeps references to the
// sources, so the ones passed in must outlive it.
LivingLight::LivingLight(const BramwickTokens::TokenColor& signature, std::optional<double> hour,
                         std::optional<bool> enabled, QWidget* parent, LivingLightSources sources)
    : QWidget(parent), m_enabled(enabled),
      m_view(new LivingLightView(sources.clock ? *sources.clock : Platform::Clock::system(),
                                 sources.animations ? *sources.animations : AnimationClock::shared(),
                                 sources.presence ? *sources.presence : Platform::WindowPresence::system(), this))
{
    setAttribute(Qt::WA_TransparentForMouseEvents);
    m_view->setSignature(signature);
    m_view->setFixedHour(hour);
    connect(&FamilyPreferences::suite(), &Platform::Defaults::valueChanged, this, [this](const QString& key) {
        if (key == FamilyPreferences::livingLightKey)
            refresh();
    });
    auto& appearance = Platform::Appearance::shared();
    connect(&appearance, &Platform::Appearance::reduceTransparencyChanged, this, &LivingLight::refresh);
    connect(&appearance, &Platform::Appearance::highContrastChanged, this, &LivingLight::refresh);
    // m_active starts as false, so this call emits activeChanged when the light is on. Nobody
    // outside can be connected yet, so an owner has to read isActive() after construction.
    refresh();
}

LivingLight::LivingLight(BramwickTokens::FamilyApp app, std::optional<double> hour, std::optional<bool> enabled,
                         QWidget* parent, LivingLightSources sources)
    : LivingLight(BramwickTokens::FamilyTokens::signature(app), hour, enabled, parent, sources)
{
}

void LivingLight::refresh()
{
    const auto& appearance = Platform::Appearance::shared();
    // A given override replaces the preference in both directions, but it is still weighed
    // together with the two appearance settings.
    const bool active =
        BramwickUICore::LivingLightState::isActive(m_enabled.value_or(FamilyPreferences::livingLight()),
                                                   appearance.reduceTransparency(), appearance.highContrast());
    // These steps come before the comparison with m_active, so the view is hidden and stopped on
    // the very first refresh too, when false meets false.
    m_view->setVisible(active);
    if (!active)
        m_view->stop();
    if (active == m_active)
        return;
    m_active = active;
    update();
    Q_EMIT activeChanged(active);
}

void LivingLight::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    m_view->setGeometry(rect());
}

void LivingLight::paintEvent(QPaintEvent*)
{
    // While the light is active the view covers this whole rectangle, so there is nothing to fill
    // here.
    if (!m_active)
        QPainter(this).fillRect(rect(), tokenColor(BramwickTokens::FamilyTokens::surface, this));
}

LivingLightRoot::LivingLightRoot(QWidget* content, LivingLight* light, QWidget* parent)
    : QWidget(parent), m_content(content), m_light(light)
{
    m_light->setParent(this);
    m_content->setParent(this);
    m_light->lower();
    auto publish = [this](bool active) { Environment::install(this).set(EnvironmentKeys::familyLightActive, active); };
    connect(m_light, &LivingLight::activeChanged, this, publish);
    // The light settled its state in its own constructor, before the connection above existed, so
    // the first value is published by hand.
    publish(m_light->isActive());
}

void LivingLightRoot::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    m_light->setGeometry(rect());
    m_content->setGeometry(rect());
}

LivingLightRoot* familyLivingLight(QWidget* content, const BramwickTokens::TokenColor& signature,
                                   std::optional<double> hour, std::optional<bool> enabled, LivingLightSources sources)
{
    // The light starts without a parent and is adopted by the root, as is the content. Deleting
    // the root therefore deletes both.
    return new LivingLightRoot(content, new LivingLight(signature, hour, enabled, nullptr, sources));
}

LivingLightRoot* familyLivingLight(QWidget* content, BramwickTokens::FamilyApp app, std::optional<double> hour,
                                   std::optional<bool> enabled, LivingLightSources sources)
{
    return new LivingLightRoot(content, new LivingLight(app, hour, enabled, nullptr, sources));
}

} // namespace BramwickUI
