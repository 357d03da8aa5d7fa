/*
 * Follows the three values a workout view needs for online content: the prompt from its
 * environment, and the answered flag and map setting from the user defaults. attach() listens to
 * the environment, and reread() moves the defaults listener when the defaults object changes. The
 * signal goes out only after all three members are stored, so a slot reads one consistent set.
 */
#include "DodiZavudiUI/Dashboard/Workout/OnlineConsentPrompt.h"

#include "DodiZavudiKit/App/Consent/OnlineConsent.h"
#include "DodiZavudiKit/Layout/RouteMapSnapshotPlan.h"
#include "Platform/Defaults.h"

namespace DodiZavudiUI {

const BramwickUI::EnvironmentKey<OnlineConsentPromptRef> onlineConsentPrompt{"onlineConsentPrompt",
                                                                             [] { return OnlineConsentPromptRef(); }};
const BramwickUI::EnvironmentKey<Platform::Defaults*> userDefaults{"userDefaults",
                                                                   [] { return &Platform::Defaults::standard(); }};

OnlineContentWatch::OnlineContentWatch(QWidget* owner) : QObject(owner), m_owner(owner) { attach(); }

void OnlineContentWatch::attach()
{
    BramwickUI::Environment& environment = BramwickUI::Environment::of(m_owner);
    // A later call may find another environment. Without dropping the old connection, repeated
    // shows would pile up listeners and run reread() several times per change.
    QObject::disconnect(m_environmentWatch);
    m_environmentWatch =
        connect(&environment, &BramwickUI::Environment::valueChanged, this, [this](const QByteArray& name) {
            if (name == onlineConsentPrompt.name || name == userDefaults.name)
                reread();
        });
    reread();
}

void OnlineContentWatch::reread()
{
    const BramwickUI::Environment& environment = BramwickUI::Environment::of(m_owner);
    Platform::Defaults* defaults = environment.value(userDefaults);
    if (defaults != m_defaults) {
        QObject::disconnect(m_defaultsWatch);
        m_defaults = defaults;
        if (defaults)
            m_defaultsWatch = connect(defaults, &Platform::Defaults::valueChanged, this, [this](const QString& key) {
                if (key == DodiZavudiKit::OnlineConsent::key || key == DodiZavudiKit::RouteMapSetting::key)
                    reread();
            });
    }
    const OnlineConsentPromptRef prompt = environment.value(onlineConsentPrompt);
    // Without defaults the question counts as unanswered and the map as on, the same values the
    // members start with.
    const bool answered = m_defaults && DodiZavudiKit::OnlineConsent::isAnswered(*m_defaults);
    const bool mapOn = !m_defaults || DodiZavudiKit::RouteMapSetting::isOn(*m_defaults);
    if (prompt == m_prompt && answered == m_answered && mapOn == m_mapOn)
        return;
    m_prompt = prompt;
    m_answered = answered;
    m_mapOn = mapOn;
    Q_EMIT changed();
}

} // namespace DodiZavudiUI
