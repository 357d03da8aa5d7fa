#include "DodiZavudiApp/AppSettingsHost.h"

#include "Platform/Pasteboard.h"
#include "Platform/Workspace.h"

#include <QApplication>
#include <QFileDialog>
#include <QMessageBox>
#include <QPushButton>

namespace DodiZavudiApp {

AppSettingsHost::AppSettingsHost(Platform::Workspace& workspace, Platform::Pasteboard& pasteboard)
    : m_workspace(workspace), m_pasteboard(pasteboard)
{
}

QCoro::Task<std::optional<QString>> AppSettingsHost::pickFolder(QString)
{
    const QString folder = QFileDialog::getExistingDirectory(QApplication::activeWindow());
    co_return folder.isEmpty() ? std::nullopt : std::optional<QString>(folder);
}

void AppSettingsHost::copy(const QString& text) { m_pasteboard.setText(text); }

void AppSettingsHost::open(const QUrl& url)
{
    if (DodiZavudiKit::SettingsLinks::isAllowed(url))
        m_workspace.open(url);
}

QCoro::Task<bool> AppSettingsHost::confirm(QString message, QString confirmKey, bool destructive)
{
    const auto labels = confirmLabels ? confirmLabels() : std::nullopt;
    if (!labels)
        co_return false;
    QMessageBox box(QMessageBox::Warning, QString(), message, QMessageBox::NoButton, QApplication::activeWindow());
    box.setTextFormat(Qt::PlainText);
    QPushButton* confirming = box.addButton(labels->first(confirmKey),
                                            destructive ? QMessageBox::DestructiveRole : QMessageBox::AcceptRole);
    QPushButton* cancelling = box.addButton(labels->second, QMessageBox::RejectRole);
    // A destructive choice never sits on Return.
    box.setDefaultButton(destructive ? cancelling : confirming);
    box.setEscapeButton(cancelling);
    box.exec();
    co_return box.clickedButton() == confirming;
}

QCoro::Task<bool> AppSettingsHost::moveToTrash(QString path) { co_return m_workspace.moveToTrash(path); }

void AppSettingsHost::relaunchApp()
{
    if (relaunch)
        relaunch();
}

void AppSettingsHost::reveal(const QString& path) { m_workspace.reveal(path); }

} // namespace DodiZavudiApp
