#pragma once

#include "DodiZavudiApp/Settings/Components/SettingsPage.h"

namespace BramwickUI {
class CapsuleButtonStyle;
}

namespace DodiZavudiApp {

class SettingsFormSection;

// What the core holds per source, who writes the shared data (with the take-over while the assistant
// does), the shared store's state and the manual sync.
class StatusSection : public SettingsPage {
    Q_OBJECT

public:
    enum class Mode { loadError, loading, status };

    explicit StatusSection(DodiZavudiKit::SettingsStore& store, QWidget* parent = nullptr);

    Mode mode() const { return m_mode; }
    // Label and text of each source row, in order.
    QList<std::pair<QString, QString>> rows() const { return m_rows; }
    BramwickUI::CapsuleButtonStyle* syncButton() const { return m_sync; }
    BramwickUI::CapsuleButtonStyle* takeOverButton() const { return m_takeOver; }
    BramwickUI::CapsuleButtonStyle* retryButton() const { return m_retry; }
    // The notes shown, in order.
    const QStringList& notes() const { return m_notes; }

private:
    void rebuild();
    void buildStatus();
    void addNote(SettingsFormSection* section, const QString& text);

    Mode m_mode = Mode::loading;
    QList<std::pair<QString, QString>> m_rows;
    QStringList m_notes;
    BramwickUI::CapsuleButtonStyle* m_sync = nullptr;
    BramwickUI::CapsuleButtonStyle* m_takeOver = nullptr;
    BramwickUI::CapsuleButtonStyle* m_retry = nullptr;
};

} // namespace DodiZavudiApp
