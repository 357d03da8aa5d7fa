/*
 * Stands in for the application behind the settings store. Each request appends one line to a
 * shared trace, so a test can check the order across different kinds of request. The three that
 * need an answer then take the front entry of their own queue, which a test fills beforehand.
 */
#pragma once

#include "DodiZavudiKit/Backends/SettingsHost.h"

#include <QStringList>

// Records what the store asks of the application; folder picks, confirmations and trash moves are
// answered from queues set by the test (an empty queue cancels, declines or fails).
class FakeSettingsHost final : public DodiZavudiKit::SettingsHost {
public:
    QStringList trace;
    // An entry may itself be nullopt, which cancels one pick while later entries still wait.
    QList<std::optional<QString>> folders;
    QList<bool> confirmations;
    QList<bool> trashResults;

    QCoro::Task<std::optional<QString>> pickFolder(QString kind) override
    {
        trace.append(QStringLiteral("pickFolder ") + kind);
        co_return folders.isEmpty() ? std::nullopt : folders.takeFirst();
    }
    void copy(const QString& text) override { trace.append(QStringLiteral("copy ") + text); }
    void open(const QUrl& url) override { trace.append(QStringLiteral("open ") + url.toString()); }
    QCoro::Task<bool> confirm(QString message, QString confirmKey, bool destructive) override
    {
        // The three-argument arg fills the places in one pass, so a %2 inside the message stays as
        // it is.
        trace.append(QStringLiteral("confirm %1 [%2%3]").arg(message, confirmKey,
                                                             destructive ? QStringLiteral(" destructive") : QString()));
        // The emptiness test comes first because takeFirst needs a non-empty list.
        co_return !confirmations.isEmpty() && confirmations.takeFirst();
    }
    QCoro::Task<bool> moveToTrash(QString path) override
    {
        trace.append(QStringLiteral("moveToTrash ") + path);
        co_return !trashResults.isEmpty() && trashResults.takeFirst();
    }
    void relaunchApp() override { trace.append(QStringLiteral("relaunchApp")); }
    void reveal(const QString& path) override { trace.append(QStringLiteral("reveal ") + path); }
};
