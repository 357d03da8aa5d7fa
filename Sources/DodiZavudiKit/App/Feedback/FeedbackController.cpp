/*
 * Runs one feedback request at a time and reports it through the busy flag and the hint. The
 * injected composer is awaited first, and the local fallback supplies the draft when it fails. The
 * draft then goes to the opener as a mailto address or, failing that, to the clipboard together
 * with a hint. Callers hear of progress only through the two change signals.
 */
#include "DodiZavudiKit/App/Feedback/FeedbackController.h"

#include <QPointer>

namespace DodiZavudiKit {

FeedbackController::FeedbackController(Compose compose, Fallback fallback, Open open, Copy copy, Text text,
                                       AppInfo info, Notify notify, QObject* parent)
    : QObject(parent), m_compose(std::move(compose)), m_fallback(std::move(fallback)), m_open(std::move(open)),
      m_copy(std::move(copy)), m_text(std::move(text)), m_info(std::move(info)), m_notify(std::move(notify))
{
}

bool FeedbackController::isMailAddress(const QUrl& url)
{
    return url.isValid() && url.scheme().compare(QStringLiteral("mailto"), Qt::CaseInsensitive) == 0;
}

QCoro::Task<void> FeedbackController::send()
{
    if (m_busy)
        co_return;
    setBusy(true);
    setHint(std::nullopt);

    // The controller may be destroyed while the composer is awaited; after the await no member may
    // be touched until this pointer is checked.
    const QPointer<FeedbackController> self(this);
    std::optional<FeedbackDraft> composed;
    // Any exception just leaves the draft empty, which selects the fallback below.
    try {
        composed = co_await m_compose(m_info);
    } catch (...) {
    }
    if (!self)
        co_return;
    const FeedbackDraft draft = composed ? *composed : m_fallback(m_info);

    // Strict parsing makes a malformed address invalid, so it takes the clipboard path.
    const QUrl url(draft.url, QUrl::StrictMode);
    if (isMailAddress(url) && m_open(url)) {
        setHint(m_text(FallbackKey::feedbackOpened));
    } else {
        m_copy(draft.text);
        const QString hint = m_text(FallbackKey::feedbackFallback);
        setHint(hint);
        if (m_notify)
            m_notify(hint);
    }
    setBusy(false);
}

void FeedbackController::setBusy(bool busy)
{
    if (m_busy == busy)
        return;
    m_busy = busy;
    Q_EMIT busyChanged(busy);
}

void FeedbackController::setHint(const std::optional<QString>& hint)
{
    if (m_hint == hint)
        return;
    m_hint = hint;
    Q_EMIT hintChanged();
}

} // namespace DodiZavudiKit
