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

StatusSection::StatusSection(SettingsStore& store, QWidget* parent)
    : SettingsPage(store, parent)
{
    for (auto changed : {&SettingsStore::snapshotChanged, &SettingsStore::snapshotLoadFailedChanged,
                         &SettingsStore::lumoWritesChanged, &SettingsStore::busyChanged})
        connect(&store, changed, this, &StatusSection::rebuild);
    connect(&store.takeOver(), &DodiZavudiKit::TakeOverAction::confirmationShownChanged, this, &StatusSection::rebuild);
    rebuild();
}

void StatusSection::addNote(SettingsFormSection* section, const QString& text)
{
    section->addRow(new NoteText(text));
    m_notes.append(text);
}

namespace {
CapsuleButtonStyle* addButton(SettingsFormSection* section, const QString& title, CapsuleKind kind)
{
    auto* button = new CapsuleButtonStyle(title, kind);
    section->addRow(SettingsFormSection::trailingRow({button}));
    return button;
}
} // namespace

void StatusSection::rebuild()
{
    clearSections();
    m_rows.clear();
    m_notes.clear();
    m_sync = m_takeOver = m_retry = nullptr;
    SettingsStore& s = store();
    if (const std::optional<QString> error = s.snapshotLoadError()) {
        m_mode = Mode::loadError;
        auto* section = new SettingsFormSection;
        addNote(section, *error);
        m_retry = addButton(section, s.text(QStringLiteral("macos.action.retry")), CapsuleKind::secondary);
        connect(m_retry, &BramwickUI::ClickableControl::clicked, this, [this] { BramwickUI::startTask(store().load()); });
        addSection(section);
        return;
    }
    if (!s.snapshot()) {
        m_mode = Mode::loading;
        auto* row = new QWidget;
        auto* line = new QHBoxLayout(row);
        line->setContentsMargins(0, 0, 0, 0);
        line->setSpacing(8);
        auto* spinner = new DodiZavudiUI::BusySpinner;
        spinner->setFixedSize(14, 14);
        line->addWidget(spinner);
        line->addWidget(new SettingsLabel(s.text(QStringLiteral("health.loading")), 13, QFont::Normal, SettingsLabel::primary()), 1);
        auto* section = new SettingsFormSection;
        section->addRow(row);
        addSection(section);
        return;
    }
    m_mode = Mode::status;
    buildStatus();
}

void StatusSection::buildStatus()
{
    SettingsStore& s = store();
    auto* sources = new SettingsFormSection;
    for (const DodiZavudiKit::SourceStatusRow& row : s.statusRows()) {
        auto* value = new SettingsLabel(row.text, 13, QFont::Normal, SettingsLabel::secondary());
        value->setSelectable(true);
        value->setAlignment(Qt::AlignRight | Qt::AlignTop);
        auto* line = new SettingsLabelledRow(row.label, value);
        static_cast<QHBoxLayout*>(line->layout())->setStretch(1, 2);
        sources->addRow(line);
        m_rows.append({row.label, row.text});
    }
    addSection(sources);

    if (s.lumoWrites()) {
        auto* writer = new SettingsFormSection;
        addNote(writer, s.text(QStringLiteral("macos.link.lumoWrites")));
        m_takeOver = addButton(writer, s.text(QStringLiteral("macos.link.takeOver")), CapsuleKind::secondary);
        connect(m_takeOver, &BramwickUI::ClickableControl::clicked, this,
                [this] { BramwickUI::startTask(store().takeOver().run()); });
        addSection(writer);
    } else if (s.takeOver().confirmationShown()) {
        auto* writer = new SettingsFormSection;
        addNote(writer, s.text(QStringLiteral("macos.link.tookOver")));
        addSection(writer);
    }

    auto* shared = new SettingsFormSection;
    if (s.showsSharedNote())
        addNote(shared, s.sharedStateText());
    m_sync = addButton(shared, s.text(QStringLiteral("health.sync")), CapsuleKind::primary);
    m_sync->setEnabled(!s.isBusy() && !s.lumoWrites());
    m_sync->setToolTip(s.lumoWrites() ? s.text(QStringLiteral("macos.link.syncPausedHelp")) : QString());
    connect(m_sync, &BramwickUI::ClickableControl::clicked, this, [this] { BramwickUI::startTask(store().sync()); });
    addSection(shared);
}

} // namespace DodiZavudiApp
