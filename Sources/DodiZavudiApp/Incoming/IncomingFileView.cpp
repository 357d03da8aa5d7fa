/*
 * Shows the state of incoming files and redraws it whole on each change. Signals from the status,
 * the source and the settings store all end in refresh, which reads the current phase, notices and
 * import state and sets texts and visibility from them, so no order of signals matters. The
 * settings store may be missing at first; followSettings subscribes to its progress once it
 * exists. The small widgets in the unnamed namespace only display what they are handed through
 * present or setError.
 */
#include "DodiZavudiApp/Incoming/IncomingFileView.h"

#include "DodiZavudiApp/Incoming/IncomingFileSource.h"

#include "BramwickUI/AccessibleRole.h"
#include "DodiZavudiKit/Settings/SettingsStore.h"
#include "DodiZavudiUI/Dashboard/Style/DashboardEnvironment.h"
#include "DodiZavudiUI/Dashboard/Style/DashboardText.h"
#include "DodiZavudiUI/Dashboard/Style/StatusViews.h"

#include "Platform/SymbolImages.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

#include <cmath>

namespace DodiZavudiApp {

using DodiZavudiKit::ActionNotice;
using DodiZavudiKit::IncomingFileStatus;
using DodiZavudiKit::SettingsStore;
using namespace DodiZavudiUI;

namespace {

constexpr int inset = 20;
constexpr int rowSpacing = 16;
constexpr double textSize = 13;

// The mark in front of an outcome line, coloured from the palette when painted.
class NoticeSymbol final : public QWidget {
public:
    explicit NoticeSymbol(bool error, QWidget* parent = nullptr) : QWidget(parent), m_error(error)
    {
        // Leaves a margin of 1 on each side of the 14 by 14 mark drawn in paintEvent.
        setFixedSize(16, 16);
        setAccessibleName(QString());
    }

    void setError(bool error)
    {
        // The exchange returns the previous value, so a repaint is requested only when the mark
        // really changes.
        if (std::exchange(m_error, error) != error)
            update();
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        // Looked up on each paint and not stored, so the next repaint picks up a changed palette.
        const DashboardPalette palette = paletteOf(this);
        Platform::SymbolImages::paint(painter, QRectF(1, 1, 14, 14),
                                      m_error ? QStringLiteral("exclamationmark.triangle.fill")
                                              : QStringLiteral("checkmark.circle.fill"), QFont::Normal,
                                                               m_error ? palette.danger : palette.accent);
    }

private:
    bool m_error;
};

// One outcome line: its mark and the message, which can be selected and copied. Assistive technology
// meets an error as an alert and a success as a notification.
class NoticeRow final : public QWidget {
public:
    explicit NoticeRow(QWidget* parent = nullptr) : QWidget(parent)
    {
        auto* row = new QHBoxLayout(this);
        row->setContentsMargins(0, 0, 0, 0);
        row->setSpacing(10);
        // The parts are created without a parent; adding them to the layout makes them children of
        // this row, which then deletes them.
        m_symbol = new NoticeSymbol(false);
        m_message = new DashboardText(QString(), textSize, QFont::Normal, &DashboardPalette::text);
        m_message->setWordWrap(true);
        m_message->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
        // Lets the message take focus by Tab as well as by click, which selecting text with the
        // keyboard needs.
        m_message->setFocusPolicy(Qt::StrongFocus);
        row->addWidget(m_symbol, 0, Qt::AlignTop);
        row->addWidget(m_message, 1);
    }

    // Can be called again on the same row: mark, message and role are all set each time, so a row
    // that showed an error can turn into a success.
    void present(const ActionNotice& notice)
    {
        m_symbol->setError(notice.isError);
        m_message->setText(notice.message);
        // The reader names the kind of line in the user's own language; the window adds no words.
        BramwickUI::setAccessibleRole(this, notice.isError ? QAccessible::AlertMessage : QAccessible::Notification);
    }

private:
    NoticeSymbol* m_symbol;
    DashboardText* m_message;
};

// The core's progress of a running import, read by assistive technology as one element.
class ImportProgressRows final : public QWidget {
public:
    explicit ImportProgressRows(QWidget* parent = nullptr) : QWidget(parent)
    {
        auto* column = new QVBoxLayout(this);
        column->setContentsMargins(0, 0, 0, 0);
        column->setSpacing(6);
        m_running = new DashboardText(QString(), textSize, QFont::Normal, &DashboardPalette::text);
        m_bar = new QProgressBar;
        m_bar->setTextVisible(false);
        m_bar->setFixedHeight(6);
        m_note = new DashboardText(QString(), 12, QFont::Normal, &DashboardPalette::muted);
        m_note->setWordWrap(true);
        // The casts give the braced list a single element type, which the loop needs to deduce it.
        for (QWidget* part :
             {static_cast<QWidget*>(m_running), static_cast<QWidget*>(m_bar), static_cast<QWidget*>(m_note)}) {
            part->setAccessibleName(QString());
            column->addWidget(part);
        }
        // Reachable with Tab so that a screen reader can land on the rows as a whole; a click does
        // not move the focus here.
        setFocusPolicy(Qt::TabFocus);
    }

    // Fills the three parts and builds one sentence for assistive technology alongside them, so
    // what is read out matches what is visible.
    void present(const SettingsStore& settings)
    {
        const QString running = settings.text(QStringLiteral("health.import.running"));
        m_running->setText(running);
        const std::optional<double> fraction = settings.importFraction();
        QString spoken = running;
        if (fraction) {
            // Rounded to the nearest whole number, and the same value goes to the bar and the
            // sentence: 0.426 becomes 43 and is read as \", 43 %\".
            const int percent = int(std::lround(*fraction * 100));
            // The range is set again each time because an earlier call without a fraction may have
            // left it at 0 to 0.
            m_bar->setRange(0, 100);
            m_bar->setValue(percent);
            spoken += QStringLiteral(", %1 %").arg(percent);
        } else {
            m_bar->setRange(0, 0); // indeterminate
        }
        m_note->setVisible(settings.showsLargeFileNote());
        if (settings.showsLargeFileNote()) {
            m_note->setText(settings.text(QStringLiteral("health.import.largeFile")));
            spoken += QStringLiteral(". ") + m_note->text();
        }
        // Set last, once the percentage and the note have been added to the running text.
        setAccessibleName(spoken);
    }

    QProgressBar* bar() const { return m_bar; }

private:
    DashboardText* m_running;
    QProgressBar* m_bar;
    DashboardText* m_note;
};

} // namespace

// Both callbacks are called without a test, so neither may be empty. The source is kept by
// reference and must outlive the view.
IncomingFileView::IncomingFileView(IncomingFileSource& source, std::function<void()> close,
                                   std::function<void()> chooseFolder, QWidget* parent)
    : QWidget(parent), m_source(source)
{
    installDashboardPaletteRoot(this);
    setFixedWidth(width);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(inset, inset, inset, inset);
    column->setSpacing(rowSpacing);

    m_notices = new QWidget;
    // refreshNotices casts this layout back to QVBoxLayout, so its type must not change without
    // changing the cast.
    auto* notices = new QVBoxLayout(m_notices);
    notices->setContentsMargins(0, 0, 0, 0);
    notices->setSpacing(rowSpacing);
    column->addWidget(m_notices);

    m_busy = new QWidget;
    m_busy->setObjectName(QStringLiteral("busy"));
    auto* busy = new QHBoxLayout(m_busy);
    busy->setContentsMargins(0, 0, 0, 0);
    busy->setSpacing(10);
    busy->addWidget(new BusySpinner, 0, Qt::AlignVCenter);
    m_busyText = new DashboardText(QString(), textSize, QFont::Normal, &DashboardPalette::text);
    m_busyText->setObjectName(QStringLiteral("busyText"));
    busy->addWidget(m_busyText, 1, Qt::AlignVCenter);
    column->addWidget(m_busy);

    // Held as a plain QWidget because its class is local to this source file; refreshProgress
    // casts it back.
    m_progress = new ImportProgressRows;
    m_progress->setObjectName(QStringLiteral("importProgress"));
    column->addWidget(m_progress);

    auto* buttons = new QHBoxLayout;
    buttons->setSpacing(12);
    buttons->addStretch(1);
    m_chooseFolder = new QPushButton;
    m_chooseFolder->setObjectName(QStringLiteral("chooseFolder"));
    // In a dialog an auto-default button becomes the default while it has focus; switched off so
    // that Enter stays with OK.
    m_chooseFolder->setAutoDefault(false);
    connect(m_chooseFolder, &QPushButton::clicked, this, [chooseFolder = std::move(chooseFolder)] { chooseFolder(); });
    m_ok = new QPushButton;
    m_ok->setObjectName(QStringLiteral("ok"));
    m_ok->setDefault(true);
    connect(m_ok, &QPushButton::clicked, this, [close = std::move(close)] { close(); });
    buttons->addWidget(m_chooseFolder);
    buttons->addWidget(m_ok);
    column->addLayout(buttons);

    connect(&source.status(), &IncomingFileStatus::phaseChanged, this, &IncomingFileView::refresh);
    connect(&source, &IncomingFileSource::messagesChanged, this, &IncomingFileView::refresh);
    connect(&source, &IncomingFileSource::settingsMade, this, &IncomingFileView::followSettings);
    // The store may already exist, in which case settingsMade might not come again. This call also
    // gives the widgets their first content.
    followSettings();
}

void IncomingFileView::followSettings()
{
    SettingsStore* settings = m_source.settings();
    // The flag is only set when there is a store, because the && stops before the exchange
    // otherwise. After that, further settingsMade signals refresh the view without connecting a
    // second time, which would refresh twice per progress change.
    if (settings && !std::exchange(m_followsSettings, true))
        connect(settings, &SettingsStore::importProgressChanged, this, &IncomingFileView::refresh);
    refresh();
}

// Until the core's texts arrive the fallback is shown; messagesChanged then leads to a refresh
// that replaces it.
QString IncomingFileView::coreText(const QString& key, const QString& fallback) const
{
    const std::optional<DodiZavudiKit::Messages>& messages = m_source.messages();
    return messages ? messages->text(key, {}, m_source.appName()) : fallback;
}

void IncomingFileView::refresh()
{
    const IncomingFileStatus::Phase& phase = m_source.status().phase();
    const bool working = phase.kind == IncomingFileStatus::Phase::Kind::working;
    // Fetched anew on each refresh and tested for null, since the store can come later than the
    // view.
    const SettingsStore* settings = m_source.settings();
    const bool importRunning = settings && settings->isImportRunning();

    refreshNotices();
    // The spinner gives way to the progress rows: while a file is being added and an import runs,
    // only the rows are shown.
    m_busy->setVisible(working && !importRunning);
    const bool hasTexts = m_source.messages().has_value();
    // Without texts the spinner stands alone.
    m_busyText->setVisible(hasTexts);
    m_busyText->setText(coreText(QStringLiteral("macos.settings.inboxAdd.busy"), QString()));
    refreshProgress();

    m_chooseFolder->setText(coreText(QStringLiteral("macos.inboxAdd.chooseFolder"), QStringLiteral("…")));
    // Offered only after the work has finished and the phase reports that a folder is needed.
    m_chooseFolder->setVisible(phase.kind == IncomingFileStatus::Phase::Kind::finished && phase.needsFolder);
    m_ok->setText(coreText(QStringLiteral("macos.inboxAdd.ok"), QStringLiteral("OK")));
    // Depends on the phase alone, so OK can be pressed while an import is still running in the
    // core.
    m_ok->setEnabled(!working);
    // Comes after all visibility changes so that the new height fits what is shown; the width is
    // fixed.
    adjustSize();
}

void IncomingFileView::refreshNotices()
{
    // Rows are kept by position, so a selection in an earlier line survives the next file.
    auto* rows = static_cast<QVBoxLayout*>(m_notices->layout());
    const QList<ActionNotice>& notices = m_source.status().notices();
    // Surplus rows are removed from the end: with three rows and one notice, the last two go and
    // the first keeps its place.
    while (rows->count() > notices.size())
        delete rows->takeAt(rows->count() - 1)->widget();
    while (rows->count() < notices.size())
        rows->addWidget(new NoticeRow);
    // Both loops above have made the counts equal, so each index has a row. The cast holds because
    // nothing but NoticeRow is added to this layout.
    for (qsizetype index = 0; index < notices.size(); ++index)
        static_cast<NoticeRow*>(rows->itemAt(int(index))->widget())->present(notices.at(index));
    m_notices->setVisible(!notices.isEmpty());
}

void IncomingFileView::refreshProgress()
{
    const SettingsStore* settings = m_source.settings();
    auto* progress = static_cast<ImportProgressRows*>(m_progress);
    const bool shown = settings && settings->isImportRunning();
    // The store is dereferenced only when shown is true, which implies it is not null. The rows
    // are filled before they become visible, so they do not appear with old values.
    if (shown)
        progress->present(*settings);
    m_progress->setVisible(shown);
}

void IncomingFileView::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), paletteOf(this).bg);
}

} // namespace DodiZavudiApp
