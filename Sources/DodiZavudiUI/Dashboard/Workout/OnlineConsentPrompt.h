#pragma once

#include "BramwickUI/Environment.h"

#include <QCoro/QCoroTask>
#include <QObject>
#include <QPointer>
#include <QString>

#include <functional>
#include <memory>

namespace Platform {
class Defaults;
}

namespace DodiZavudiUI {

// The one-time question about online content, as the host window words it, with the action that
// stores the answer (true: load, false: skip) and yields whether it was stored.
struct OnlineConsentPrompt {
    QString title;
    QString body;
    QString note;
    QString load;
    QString skip;
    std::function<QCoro::Task<bool>(bool load)> answer;
};

// Compared by identity: a host installs one prompt and replaces it whole.
using OnlineConsentPromptRef = std::shared_ptr<const OnlineConsentPrompt>;

// The host's prompt (none: no question is asked) and the user defaults the workout views read their
// stored answers from.
extern const BramwickUI::EnvironmentKey<OnlineConsentPromptRef> onlineConsentPrompt;
extern const BramwickUI::EnvironmentKey<Platform::Defaults*> userDefaults;

// What a workout view reads of the question, followed live: the prompt in its environment and the
// stored "onlineContentAnswered" (default false) and "routeMapBackground" (default true). Attach on
// every show, as the environment is known only once the view sits in its window.
class OnlineContentWatch : public QObject {
    Q_OBJECT

public:
    explicit OnlineContentWatch(QWidget* owner);

    void attach();

    const OnlineConsentPromptRef& prompt() const { return m_prompt; }
    bool answered() const { return m_answered; }
    bool mapOn() const { return m_mapOn; }

Q_SIGNALS:
    // One of the three values differs from what was read before.
    void changed();

private:
    void reread();

    QWidget* m_owner;
    QPointer<Platform::Defaults> m_defaults;
    QMetaObject::Connection m_environmentWatch;
    QMetaObject::Connection m_defaultsWatch;
    OnlineConsentPromptRef m_prompt;
    bool m_answered = false;
    bool m_mapOn = true;
};

} // namespace DodiZavudiUI
