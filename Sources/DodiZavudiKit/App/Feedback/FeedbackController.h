#pragma once

#include "DodiZavudiKit/App/Feedback/FeedbackMail.h"
#include "DodiZavudiKit/App/Identity/AppInfo.h"
#include "DodiZavudiKit/Texts/FallbackTexts.h"

#include <QCoro/QCoroTask>
#include <QObject>
#include <QUrl>

#include <functional>
#include <optional>

namespace DodiZavudiKit {

// Sends feedback as a mail draft: the core's draft, or the local one when the core cannot; when no
// mail program takes it, the text goes to the clipboard with a hint where to send it.
class FeedbackController : public QObject {
    Q_OBJECT
    Q_PROPERTY(bool busy READ busy NOTIFY busyChanged)
    Q_PROPERTY(std::optional<QString> hint READ hint NOTIFY hintChanged)

public:
    using Compose = std::function<QCoro::Task<FeedbackDraft>(const AppInfo&)>;
    using Fallback = std::function<FeedbackDraft(const AppInfo&)>;
    using Open = std::function<bool(const QUrl&)>;
    using Copy = std::function<void(const QString&)>;
    using Text = std::function<QString(FallbackKey)>;
    using Notify = std::function<void(const QString&)>;

    FeedbackController(Compose compose, Fallback fallback, Open open, Copy copy, Text text, AppInfo info,
                       Notify notify = {}, QObject* parent = nullptr);

    bool busy() const { return m_busy; }
    const std::optional<QString>& hint() const { return m_hint; }

    QCoro::Task<void> send();

    // Only a mailto address is handed to the system: the draft may come from another process.
    static bool isMailAddress(const QUrl& url);

Q_SIGNALS:
    void busyChanged(bool busy);
    void hintChanged();

private:
    void setBusy(bool busy);
    void setHint(const std::optional<QString>& hint);

    Compose m_compose;
    Fallback m_fallback;
    Open m_open;
    Copy m_copy;
    Text m_text;
    AppInfo m_info;
    Notify m_notify;
    bool m_busy = false;
    std::optional<QString> m_hint;
};

} // namespace DodiZavudiKit
