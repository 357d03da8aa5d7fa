#pragma once

#include "DodiZavudiApp/Settings/Components/SettingsPage.h"
#include "DodiZavudiKit/Foundation/SourceID.h"

namespace BramwickUI {
class CapsuleButtonStyle;
}

namespace DodiZavudiApp {

class NoteText;
class SettingsFormSection;
class SettingsLabel;
class SettingsLabelledRow;

// What the core holds per source, who writes the shared data (with the take-over while the assistant
// does), the shared store's state and the manual sync. Its widgets are made once and follow the
// store, so focus, hover and a text selection survive a change; source rows are kept by source.
class StatusSection : public SettingsPage {
    Q_OBJECT

public:
    enum class Mode { loadError, loading, status };

    explicit StatusSection(DodiZavudiKit::SettingsStore& store, QWidget* parent = nullptr);

    Mode mode() const { return m_mode; }
    // Label and text of each source row, in order.
    QList<std::pair<QString, QString>> rows() const;
    // The notes shown, in order.
    QStringList notes() const;

private:
    struct SourceRow {
        DodiZavudiKit::SourceID id;
        SettingsLabelledRow* row;
        SettingsLabel* value;
    };

    void buildLoadError();
    void buildLoading();
    void buildStatus();
    void refresh();
    void refreshSources();
    void refreshWriter();
    SourceRow makeSourceRow(DodiZavudiKit::SourceID id);

    Mode m_mode = Mode::loading;
    SettingsFormSection* m_errorBlock = nullptr;
    NoteText* m_error = nullptr;
    BramwickUI::CapsuleButtonStyle* m_retry = nullptr;
    SettingsFormSection* m_loadingBlock = nullptr;
    SettingsLabel* m_loadingText = nullptr;
    SettingsFormSection* m_sources = nullptr;
    QList<SourceRow> m_sourceRows;
    SettingsFormSection* m_writer = nullptr;
    NoteText* m_writerNote = nullptr;
    BramwickUI::CapsuleButtonStyle* m_takeOver = nullptr;
    SettingsFormSection* m_shared = nullptr;
    NoteText* m_sharedNote = nullptr;
    BramwickUI::CapsuleButtonStyle* m_sync = nullptr;
};

} // namespace DodiZavudiApp
