#include "DodiZavudiApp/Incoming/IncomingFileQueue.h"

#include "DodiZavudiKit/App/Incoming/IncomingFiles.h"
#include "DodiZavudiKit/Settings/SettingsStore.h"

#include "Platform/AppPaths.h"

#include <QCoro/QCoroFuture>
#include <QPointer>
#include <QtConcurrent/QtConcurrentRun>

namespace DodiZavudiApp {

using DodiZavudiKit::ActionNotice;
using DodiZavudiKit::IncomingFiles;
using DodiZavudiKit::SettingsStore;

IncomingFileQueue::IncomingFileQueue(Setup setup, QObject* parent)
    : QObject(parent), m_setup(std::move(setup)), m_log(m_setup.logSubsystem, QStringLiteral("app"))
{
    if (m_setup.temporaryDirectory.isEmpty())
        m_setup.temporaryDirectory = Platform::AppPaths::privateTemporaryFolder();
}

QCoro::Task<> IncomingFileQueue::add(QList<QUrl> files)
{
    m_waiting.append(files);
    m_status.begin();
    // Tested and set without a suspension between: there is only ever one runner.
    if (m_running)
        co_return;
    m_running = true;
    const quint64 run = ++m_run;
    QPointer<IncomingFileQueue> self(this);
    // False once the queue is gone or this run was given up (a later drop may run meanwhile).
    const auto current = [&self, run] { return self && self->m_run == run; };
    while (!m_waiting.isEmpty()) {
        const QUrl file = m_waiting.takeFirst();
        QPointer<SettingsStore> settings = co_await settingsWhenReady();
        if (!current())
            co_return;
        if (!settings) {
            giveUp();
            co_return;
        }
        const std::optional<QString> staged = co_await stageIfZip(file);
        if (!current())
            co_return;
        const auto discardCopy = [this, staged] {
            if (staged)
                IncomingFiles::discard(*staged, m_setup.temporaryDirectory);
        };
        if (!settings) {
            discardCopy();
            giveUp();
            co_return;
        }
        // A store that goes away while it adds the file never answers: the run ends then and there.
        const QMetaObject::Connection gone = connect(settings, &QObject::destroyed, this, [this, discardCopy] {
            discardCopy();
            giveUp();
        });
        const ActionNotice notice = co_await settings->addToInbox(staged.value_or(file.toLocalFile()));
        QObject::disconnect(gone);
        if (!current())
            co_return;
        discardCopy();
        m_status.complete(notice, !m_waiting.isEmpty(), !settings->inboxFolder().has_value());
        m_log.notice(u"Datei vom Dock angenommen");
    }
    m_running = false;
}

QCoro::Task<SettingsStore*> IncomingFileQueue::settingsWhenReady()
{
    QPointer<IncomingFileQueue> self(this);
    for (int poll = 0; poll < settingsPolls; ++poll) {
        if (SettingsStore* settings = m_setup.settings())
            co_return settings;
        if (m_setup.settingsWillNotCome())
            co_return nullptr;
        co_await Platform::sleepFor(*m_setup.clock, settingsPause);
        if (!self)
            co_return nullptr;
    }
    co_return nullptr;
}

QCoro::Task<std::optional<QString>> IncomingFileQueue::stageIfZip(QUrl file)
{
    if (!IncomingFiles::isZip(file))
        co_return std::nullopt;
    // A copy of a large export takes a while: off the GUI thread. A failed copy adds the file itself.
    QFuture<std::optional<QString>> staging =
        QtConcurrent::run([path = file.toLocalFile(), folder = m_setup.temporaryDirectory]() -> std::optional<QString> {
            try {
                return IncomingFiles::stage(path, folder);
            } catch (...) {
                return std::nullopt;
            }
        });
    std::optional<QString> staged = co_await staging;
    co_return staged;
}

void IncomingFileQueue::giveUp()
{
    m_log.error(u"Datei nicht angenommen: Einstellungen nicht bereit");
    m_waiting.clear();
    m_status.dismiss();
    m_running = false;
    ++m_run;
    if (onAbandoned)
        onAbandoned();
}

} // namespace DodiZavudiApp
