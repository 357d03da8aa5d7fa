#pragma once

#include "DodiZavudiKit/Backends/SettingsHost.h"

#include <functional>
#include <optional>
#include <utility>

namespace Platform {
class Workspace;
class Pasteboard;
} // namespace Platform

namespace DodiZavudiApp {

// The settings store's way to the desktop: folder panels and confirmations as sheets on the key window
// (else application-modal), the clipboard, https links, the trash, the file browser and the relaunch.
class AppSettingsHost final : public DodiZavudiKit::SettingsHost {
public:
    using Label = std::function<QString(const QString& key)>;
    // A label for a text key and the cancel label; none while no texts are known.
    using ConfirmLabels = std::function<std::optional<std::pair<Label, QString>>()>;

    AppSettingsHost(Platform::Workspace& workspace, Platform::Pasteboard& pasteboard);

    ConfirmLabels confirmLabels;
    std::function<void()> relaunch;

    QCoro::Task<std::optional<QString>> pickFolder(QString kind) override;
    void copy(const QString& text) override;
    void open(const QUrl& url) override;
    QCoro::Task<bool> confirm(QString message, QString confirmKey, bool destructive) override;
    QCoro::Task<bool> moveToTrash(QString path) override;
    void relaunchApp() override;
    void reveal(const QString& path) override;

private:
    Platform::Workspace& m_workspace;
    Platform::Pasteboard& m_pasteboard;
};

} // namespace DodiZavudiApp
