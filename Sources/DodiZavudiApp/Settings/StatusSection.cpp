/*
 * Shows the data status from the settings store in one of three modes: load error, loading, or
 * status. The constructor makes all form sections once, and refresh() then sets their visibility,
 * texts and enabled states whenever the store or its take-over action signals a change. In status
 * mode refresh() also has refreshSources() match the source rows to the store and refreshWriter()
 * choose what is said about the writer. The buttons only start tasks of the store; what they
 * change comes back through the signals.
 */
#include "DodiZavudiApp/Settings/StatusSection.h"

#include "DodiZavudiApp/Settings/Components/NoteText.h"
#include "DodiZavudiApp/Settings/Components/SettingsFormSection.h"
#include "DodiZavudiKit/Settings/SettingsStore.h"
#include "DodiZavudiUI/Dashboard/Style/StatusViews.h"

#include "BramwickUI/Family/FamilyControls.h"
#include "BramwickUI/StartTask.h"

#include <QHBoxLayout>

namespace DodiZavudiApp {

using BramwickUI::CapsuleButtonStyle;
using BramwickUI::CapsuleKind;
using DodiZavudiKit::SettingsStore;
using DodiZavudiKit::SourceID;

namespace {

// The title stays empty until refresh() sets it. The button lies inside a trailing row, so hiding
// it as a row means passing its parent widget, whereas a note from addNote() is itself the row.
CapsuleButtonStyle* addButton(SettingsFormSection* section, CapsuleKind kind)
{
    auto* button = new CapsuleButtonStyle(QString(), kind);
    section->addRow(SettingsFormSection::trailingRow({button}));
    return button;
}

NoteText* addNote(SettingsFormSection* section)
{
    auto* note = new NoteText(QString());
    section->addRow(note);
    return note;
}

} // namespace

StatusSection::StatusSection(SettingsStore& store, QWidget* parent) : SettingsPage(store, parent)
{
    // The order of these calls is the order of the sections on the page. All of them must come
    // before refresh(), which uses their widgets without checking for null.
    buildLoadError();
    buildLoading();
    buildStatus();
    for (auto changed : {&SettingsStore::snapshotChanged, &SettingsStore::snapshotLoadFailedChanged,
                         &SettingsStore::lumoWritesChanged, &SettingsStore::busyChanged})
        connect(&store, changed, this, &StatusSection::refresh);
    connect(&store.takeOver(), &DodiZavudiKit::TakeOverAction::confirmationShownChanged, this, &StatusSection::refresh);
    refresh();
}

void StatusSection::buildLoadError()
{
    m_errorBlock = new SettingsFormSection;
    m_error = addNote(m_errorBlock);
    m_retry = addButton(m_errorBlock, CapsuleKind::secondary);
    connect(m_retry, &BramwickUI::ClickableControl::clicked, this, [this] { BramwickUI::startTask(store().load()); });
    addSection(m_errorBlock);
}

void StatusSection::buildLoading()
{
    auto* row = new QWidget;
    auto* line = new QHBoxLayout(row);
    line->setContentsMargins(0, 0, 0, 0);
    line->setSpacing(8);
    auto* spinner = new DodiZavudiUI::BusySpinner;
    spinner->setFixedSize(14, 14);
    line->addWidget(spinner);
    m_loadingText = new SettingsLabel(QString(), 13, QFont::Normal, SettingsLabel::primary());
    line->addWidget(m_loadingText, 1);
    m_loadingBlock = new SettingsFormSection;
    m_loadingBlock->addRow(row);
    addSection(m_loadingBlock);
}

void StatusSection::buildStatus()
{
    m_sources = new SettingsFormSection;
    addSection(m_sources);

    m_writer = new SettingsFormSection;
    m_writerNote = addNote(m_writer);
    m_takeOver = addButton(m_writer, CapsuleKind::secondary);
    connect(m_takeOver, &BramwickUI::ClickableControl::clicked, this,
            [this] { BramwickUI::startTask(store().takeOver().run()); });
    addSection(m_writer);

    m_shared = new SettingsFormSection;
    m_sharedNote = addNote(m_shared);
    m_sync = addButton(m_shared, CapsuleKind::primary);
    connect(m_sync, &BramwickUI::ClickableControl::clicked, this, [this] { BramwickUI::startTask(store().sync()); });
    addSection(m_shared);
}

void StatusSection::refresh()
{
    SettingsStore& s = store();
    const std::optional<QString> error = s.snapshotLoadError();
    // An error wins over a snapshot: if a reload fails while an older snapshot is still held, the
    // error block is shown and the status is hidden.
    m_mode = error ? Mode::loadError : s.snapshot() ? Mode::status : Mode::loading;
    m_errorBlock->setVisible(m_mode == Mode::loadError);
    m_loadingBlock->setVisible(m_mode == Mode::loading);
    // This shows the writer section in status mode for the moment; refreshWriter() below may hide
    // it again, so it has to run later.
    for (QWidget* section : {m_sources, m_writer, m_shared})
        section->setVisible(m_mode == Mode::status);

    m_error->setText(error.value_or(QString()));
    m_retry->setTitle(s.text(QStringLiteral("macos.action.retry")));
    m_loadingText->setText(s.text(QStringLiteral("health.loading")));
    // Outside status mode the source rows stay as they were, hidden with their section, and can be
    // reused when the status returns.
    if (m_mode != Mode::status)
        return;
    refreshSources();
    refreshWriter();
    m_sharedNote->setText(s.sharedStateText());
    m_shared->setRowShown(m_sharedNote, s.showsSharedNote());
    m_sync->setTitle(s.text(QStringLiteral("health.sync")));
    // Sync is off both while the store is busy and while lumoWrites() holds, but only the second
    // case gets a tooltip. When merely busy, the tooltip is empty.
    m_sync->setEnabled(!s.isBusy() && !s.lumoWrites());
    m_sync->setToolTip(s.lumoWrites() ? s.text(QStringLiteral("macos.link.syncPausedHelp")) : QString());
}

StatusSection::SourceRow StatusSection::makeSourceRow(SourceID id)
{
    auto* value = new SettingsLabel(QString(), 13, QFont::Normal, SettingsLabel::secondary());
    value->setSelectable(true);
    value->setAlignment(Qt::AlignRight | Qt::AlignTop);
    auto* row = new SettingsLabelledRow(QString(), value);
    // Item 1 of the row's layout gets stretch 2. The cast needs SettingsLabelledRow to use a
    // QHBoxLayout.
    static_cast<QHBoxLayout*>(row->layout())->setStretch(1, 2);
    return {id, row, value};
}

// Matches rows by source id so that existing widgets are kept. With rows A, B, C and a new status
// of C, A, D, row B is removed, C goes to place 0, A to place 1, and a new D to place 2. Relies on
// each id occurring once in statusRows().
void StatusSection::refreshSources()
{
    const QList<DodiZavudiKit::SourceStatusRow> shown = store().statusRows();
    const auto isShown = [&shown](const SourceRow& kept) {
        return std::any_of(shown.begin(), shown.end(), [&kept](const auto& row) { return row.id == kept.id; });
    };
    // The widgets have to be removed first, because m_sourceRows holds the pointers to them and
    // the next step drops those entries.
    for (const SourceRow& kept : std::as_const(m_sourceRows))
        if (!isShown(kept))
            m_sources->removeRow(kept.row);
    m_sourceRows.removeIf([&](const SourceRow& kept) { return !isShown(kept); });

    QList<SourceRow> ordered;
    for (const DodiZavudiKit::SourceStatusRow& status : shown) {
        const auto kept = std::find_if(m_sourceRows.begin(), m_sourceRows.end(),
                                       [&status](const SourceRow& row) { return row.id == status.id; });
        const SourceRow row = kept != m_sourceRows.end() ? *kept : makeSourceRow(status.id);
        static_cast<SettingsLabel*>(row.row->label())->setText(status.label);
        row.value->setText(status.text);
        // The count of rows placed so far is the index of this one, so the form ends up in the
        // store's order.
        m_sources->placeRow(int(ordered.size()), row.row);
        ordered.append(row);
    }
    m_sourceRows = ordered;
}

void StatusSection::refreshWriter()
{
    SettingsStore& s = store();
    const bool writes = s.lumoWrites();
    // Counts only while lumoWrites() is false, so the two notes exclude each other. If neither
    // applies the whole section is hidden, whatever text its note then holds.
    const bool tookOver = !writes && s.takeOver().confirmationShown();
    m_writer->setVisible(writes || tookOver);
    m_writerNote->setText(
        s.text(writes ? QStringLiteral("macos.link.lumoWrites") : QStringLiteral("macos.link.tookOver")));
    m_takeOver->setTitle(s.text(QStringLiteral("macos.link.takeOver")));
    // The button belongs to the first case only; the confirmation after a take-over stands alone.
    m_writer->setRowShown(m_takeOver->parentWidget(), writes);
}

QList<std::pair<QString, QString>> StatusSection::rows() const
{
    QList<std::pair<QString, QString>> shown;
    // Rows can remain from an earlier status while an error or the loading state is shown, so the
    // mode is checked before they are listed.
    if (m_mode == Mode::status)
        for (const SourceRow& row : m_sourceRows)
            shown.append({static_cast<SettingsLabel*>(row.row->label())->text(), row.value->text()});
    return shown;
}

QStringList StatusSection::notes() const
{
    QStringList shown;
    // isVisibleTo() asks whether a note would be visible if this section were, so the answer is
    // right even before the window is shown. The list follows the order on the page.
    for (const NoteText* note : {m_error, m_writerNote, m_sharedNote})
        if (note->isVisibleTo(this))
            shown.append(note->text());
    return shown;
}

} // namespace DodiZavudiApp
