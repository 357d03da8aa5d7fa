#pragma once

#include <QWidget>

#include <functional>

class QPushButton;

namespace DodiZavudiUI {
class DashboardText;
}

namespace DodiZavudiApp {

class IncomingFileSource;

// The incoming-file window's content, 420 points wide: one line per file added, a spinner while the
// next one is added, the core's progress of a running import, and the OK and choose-folder buttons.
// Follows the status, the texts and the settings store's import progress.
class IncomingFileView : public QWidget {
    Q_OBJECT

public:
    static constexpr int width = 420;

    IncomingFileView(IncomingFileSource& source, std::function<void()> close, std::function<void()> chooseFolder,
                     QWidget* parent = nullptr);

    QPushButton* okButton() const { return m_ok; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void refresh();
    void refreshNotices();
    void refreshProgress();
    void followSettings();
    QString coreText(const QString& key, const QString& fallback) const;

    IncomingFileSource& m_source;
    QWidget* m_notices = nullptr;
    QWidget* m_busy = nullptr;
    DodiZavudiUI::DashboardText* m_busyText = nullptr;
    QWidget* m_progress = nullptr;
    QPushButton* m_chooseFolder = nullptr;
    QPushButton* m_ok = nullptr;
    bool m_followsSettings = false;
};

} // namespace DodiZavudiApp
