/*
 * Carries out the settings store's requests on the desktop. The folder panel and the confirmation
 * are coroutines that show a dialog, wait for its end and delete it later, while the other calls
 * pass straight to the workspace, the pasteboard or an installed callback. Each dialog is held by
 * a QPointer and checked after the wait, since it may be gone by then.
 */
#include "DodiZavudiApp/AppSettingsHost.h"

#include "DodiZavudiApp/Settings/DialogPresenter.h"
#include "Platform/Pasteboard.h"
#include "Platform/Workspace.h"

#include <QFileDialog>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>

namespace DodiZavudiApp {

AppSettingsHost::AppSettingsHost(Platform::Workspace& workspace, Platform::Pasteboard& pasteboard)
    : m_workspace(workspace), m_pasteboard(pasteboard)
{
}

QCoro::Task<std::optional<QString>> AppSettingsHost::pickFolder(QString kind)
{
    QPointer<QFileDialog> panel = new QFileDialog;
    panel->setFileMode(QFileDialog::Directory);
    panel->setOption(QFileDialog::ShowDirsOnly, true);
    // Only an export may need a new folder.
    panel->setOption(QFileDialog::ReadOnly, kind != u"export");
    const int response = co_await presentDialog(panel);
    std::optional<QString> folder;
    if (panel) {
        const QStringList chosen = panel->selectedFiles();
        // Cancelling, an empty selection and an empty path all end as no folder, so a caller gets
        // either a non-empty path or nothing.
        if (response == QDialog::Accepted && !chosen.isEmpty() && !chosen.first().isEmpty())
            folder = chosen.first();
        panel->deleteLater();
    }
    co_return folder;
}

void AppSettingsHost::copy(const QString& text) { m_pasteboard.setText(text); }

void AppSettingsHost::open(const QUrl& url)
{
    // Links that fail the check are dropped without a word to the caller.
    if (DodiZavudiKit::SettingsLinks::isAllowed(url))
        m_workspace.open(url);
}

QCoro::Task<bool> AppSettingsHost::confirm(QString message, QString confirmKey, bool destructive)
{
    // Without a callback or without texts the question cannot be put, and that counts as a
    // refusal.
    const auto labels = confirmLabels ? confirmLabels() : std::nullopt;
    if (!labels)
        co_return false;
    QPointer<QMessageBox> box = new QMessageBox(QMessageBox::Warning, QString(), message, QMessageBox::NoButton);
    box->setTextFormat(Qt::PlainText);
    QPushButton* confirming =
        box->addButton(labels->first(confirmKey), destructive ? QMessageBox::DestructiveRole : QMessageBox::AcceptRole);
    // Named as the escape button, so closing the box with Escape also cancels.
    QPushButton* cancelling = box->addButton(labels->second, QMessageBox::RejectRole);
    box->setEscapeButton(cancelling);
    if (destructive) {
        // Return must never destroy anything: it cancels, and only a click confirms.
        confirming->setAutoDefault(false);
        box->setDefaultButton(cancelling);
    } else {
        box->setDefaultButton(confirming);
    }
    co_await presentDialog(box);
    // The result code means little for buttons added by hand, so the clicked button decides; a box
    // that has vanished counts as not confirmed.
    const bool confirmed = box && box->clickedButton() == confirming;
    if (box)
        box->deleteLater();
    co_return confirmed;
}

QCoro::Task<bool> AppSettingsHost::moveToTrash(QString path) { co_return m_workspace.moveToTrash(path); }

void AppSettingsHost::relaunchApp()
{
    if (relaunch)
        relaunch();
}

void AppSettingsHost::reveal(const QString& path) { m_workspace.reveal(path); }

} // namespace DodiZavudiApp
