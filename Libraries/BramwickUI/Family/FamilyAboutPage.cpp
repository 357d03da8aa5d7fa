#include "BramwickUI/Family/FamilyAboutPage.h"

#include "BramwickTokens/FamilyTokens.h"
#include "BramwickUI/Cards/BramwickLogo.h"
#include "BramwickUI/Family/FamilyControls.h"
#include "BramwickUI/Family/FamilyLight.h"
#include "BramwickUI/Family/FamilyNote.h"
#include "BramwickUI/Family/FamilyTextLine.h"
#include "BramwickUI/StartTask.h"
#include "BramwickUICore/Family/MenuText.h"
#include "BramwickUICore/Text/CSSFont.h"
#include "Platform/Workspace.h"

#include <QAbstractTextDocumentLayout>
#include <QApplication>
#include <QCalendar>
#include <QDialog>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QIcon>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QPlainTextEdit>
#include <QTextDocument>
#include <QVBoxLayout>

namespace BramwickUI {

namespace Tokens = BramwickTokens::FamilyTokens;
using BramwickUICore::MenuText::fill;

namespace {
// How long the "copied" note stays after the latest successful save.
constexpr auto copiedFor = std::chrono::seconds(2);

FamilyNote* wrapping(const QString& text) { return new FamilyNote(text, Tokens::textSecondary); }

FamilyTextLine* heading(const QString& text)
{
    auto* line = new FamilyTextLine(text, 13, QFont::DemiBold, FamilyTextLine::token(Tokens::text));
    // The fixed height leaves spare room to the page's closing stretch instead of pulling the
    // headings apart.
    line->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    return line;
}

// A text link in the accent colour, underlined under the pointer.
class FamilyLink : public ClickableControl {
public:
    explicit FamilyLink(const QString& title) : m_title(title)
    {
        setFocusRingShown(false);
        setPointingHand(true);
        setAccessibleName(title);
        setFont(BramwickUICore::systemFont(12.5, QFont::Normal));
        setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    }
    QSize sizeHint() const override
    {
        const QFontMetrics metrics(font());
        // The width follows the title, with two pixels to spare, so only the text and not the
        // whole row reacts to the pointer.
        return {metrics.horizontalAdvance(m_title) + 2, metrics.height()};
    }
    QAccessible::Role accessibleRole() const override { return QAccessible::Link; }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        QFont shown = font();
        // Works on a copy of the font, so the widget's own font, which sizeHint measures, never
        // changes with the pointer.
        shown.setUnderline(isHot());
        painter.setFont(shown);
        painter.setPen(tokenColor(Tokens::accent, this));
        painter.drawText(rect(), Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, m_title);
    }

private:
    QString m_title;
};

// The maker line: rich text made only of escaped pieces and bold, in the family text colour.
class MakerLine : public QWidget {
public:
    explicit MakerLine(const QString& markup)
    {
        m_document.setDefaultFont(BramwickUICore::systemFont(13, QFont::Normal));
        // Parsed as HTML, so callers have to pass text that is already escaped, as madeByMarkup
        // does.
        m_document.setHtml(markup);
        m_document.setDocumentMargin(0);
        // Assistive tools get the plain words, without the markup.
        setAccessibleName(m_document.toPlainText());
        setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    }
    QString text() const { return m_document.toPlainText(); }
    QString markup() const { return m_document.toHtml(); }
    // No text width is set on the document, so this is the size of the line without wrapping.
    QSize sizeHint() const override { return m_document.size().toSize(); }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        QAbstractTextDocumentLayout::PaintContext context;
        // The document carries no colour of its own, so the palette supplies it. Looking the token
        // up on each paint lets the line follow a change of colour scheme.
        context.palette.setColor(QPalette::Text, tokenColor(Tokens::text, this));
        m_document.documentLayout()->draw(&painter, context);
    }

private:
    QTextDocument m_document;
};

// Return and Enter accept the dialog it watches, wherever the focus is inside it.
class ReturnCloses : public QObject {
public:
    // The dialog becomes the parent and deletes the filter with itself, so the stored pointer does
    // not outlive its target.
    explicit ReturnCloses(QDialog* dialog) : QObject(dialog), m_dialog(dialog) {}

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        // The cast below is valid only for key events, so other types have to leave first. Key
        // presses that a focused child does not accept travel up to the dialog, which is how they
        // reach this filter.
        if (event->type() != QEvent::KeyPress)
            return false;
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key != Qt::Key_Return && key != Qt::Key_Enter)
            return false;
        m_dialog->accept();
        // Returning true stops the event here, so the dialog does not handle the same key press
        // again.
        return true;
    }

private:
    QDialog* m_dialog;
};

// Opens only http and https addresses.
ClickableControl* link(const QString& title, const QUrl& url)
{
    auto* button = new FamilyLink(title);
    // The address is captured by value because the reference ends with this call, while the link
    // lives on. For any other scheme, such as file or mailto, or for an empty address, a click
    // does nothing.
    QObject::connect(button, &ClickableControl::clicked, button, [url] {
        if (url.scheme() == QLatin1String("https") || url.scheme() == QLatin1String("http"))
            Platform::Workspace::system().open(url);
    });
    return button;
}

QVBoxLayout* section(QVBoxLayout* page, const std::optional<QString>& header)
{
    auto* box = new QVBoxLayout;
    box->setSpacing(8);
    if (header)
        box->addWidget(heading(*header));
    // The heading was added while the box had no parent; joining the page's layout gives both the
    // box and the heading their owner.
    page->addLayout(box);
    return box;
}
} // namespace

FamilyAboutStrings FamilyAboutStrings::german()
{
    // The values are matched by position, so a new text must go in at the place of its field. The
    // page fills the version text with version and build, in that order, and madeByMarkup turns
    // the pair of double asterisks into bold.
    return {QStringLiteral("Version %@ (%@)"),
        QStringLiteral("Updates"),
            QStringLiteral("Automatisch nach Updates suchen"),
                QStringLiteral("Jetzt nach Updates suchen …"),
                    QStringLiteral("Updates kommen signiert von ") + makerDomain + u'.',
                        QStringLiteral("In dieser Version sind Updates nicht eingerichtet."),
                            QStringLiteral("Bramwick"),
                                QStringLiteral("%@ ist eine App von **Bramwick**"),
                                    QStringLiteral("Daten und Lizenzen"),
                                        QStringLiteral("Fremdsoftware"),
                                            QStringLiteral("Lizenzen …"),
                                                QStringLiteral("Bedingungen"),
                                                    QStringLiteral("Datenschutz"),
                                                        QStringLiteral("Bei der Update-Abfrage zählt die App mit: Version und eine Zufallsnummer, sonst nichts."),
                                                            QStringLiteral("Diagnose"),
                                                                QStringLiteral("Diagnose sichern …"),
                                                                    QStringLiteral("Fertig"),
                                                                                   QStringLiteral("Kopiert.")};
}

QString FamilyAboutPage::copyright(const QDateTime& now)
{
    // The year is that of the local date in the Gregorian calendar: 23:30 UTC on 31 December 2030
    // gives 2031 at UTC+1.
    return QStringLiteral("© ") +
                          QString::number(now.toLocalTime().date().year(QCalendar(QCalendar::System::Gregorian))) +
                          QStringLiteral(" Bramwick");
}

FamilyAboutPage::UpdatesState FamilyAboutPage::updatesState(const FamilyAboutUpdates& updates)
{
    // An update service that is configured but not running turns all three values off. When both
    // hold, canCheck affects only the second value, so the toggle stays usable while a check is
    // not possible.
    const bool toggle = updates.isConfigured && updates.isRunning;
    return {toggle, toggle && updates.canCheck, toggle};
}

// Turns a format with a name placeholder and double-asterisk markers into HTML. A private-use
// character stands in for the name while the format is split, so asterisks inside a name cannot
// become markers.
QString FamilyAboutPage::madeByMarkup(const QString& format, const QString& appName)
{
    // The markers are found in the format alone; the name goes in afterwards, escaped like the rest.
    const QChar slot(0xE000);
    // The German format splits into three pieces: the text before the markers, "Bramwick", and an
    // empty rest. Piece 1 is odd and has a successor, so it turns bold.
    const QStringList pieces = fill(format, {QString(slot)}).split(QStringLiteral("**"));
    QString markup;
    for (qsizetype i = 0; i < pieces.size(); ++i) {
        // Odd pieces lie between a pair of markers; a marker without its partner stays as written.
        const bool bold = i % 2 == 1 && i + 1 < pieces.size();
        const QString escaped = pieces[i].toHtmlEscaped().replace(slot, appName.toHtmlEscaped());
        if (bold)
            markup += QStringLiteral("<b>") + escaped + QStringLiteral("</b>");
        else
            markup += (i % 2 == 1 ? QStringLiteral("**") : QString()) + escaped;
    }
    return markup;
}

// Lays out the sections in reading order. Optional parts are left out when their argument is
// missing: the licence line, the extra widget, the data note, the third-party list and the
// diagnostics row.
FamilyAboutPage::FamilyAboutPage(const QString& appName, const QString& version, const QString& build,
                                 std::optional<QString> licenseLine, FamilyAboutUpdates updates,
                                 const QStringList& thirdParty, const QString& licensesText, const QUrl& termsURL,
                                 const QUrl& privacyURL, SaveDiagnostics saveDiagnostics,
                                 std::optional<QString> dataNote, const FamilyAboutStrings& strings, QWidget* extra,
                                 QWidget* parent, Platform::Clock& clock)
    : QWidget(parent), m_clock(clock), m_licensesText(licensesText), m_strings(strings),
      m_saveDiagnostics(std::move(saveDiagnostics))
{
    auto* page = new QVBoxLayout(this);
    page->setContentsMargins(20, 20, 20, 20);
    page->setSpacing(22);

    // Who the app is.
    auto* identity = new QHBoxLayout;
    identity->setSpacing(14);
    auto* icon = new QLabel;
    icon->setPixmap(QApplication::windowIcon().pixmap(56, 56));
    // The fixed size keeps the names in place even when the application has no window icon and the
    // pixmap is empty.
    icon->setFixedSize(56, 56);
    identity->addWidget(icon);
    auto* names = new QVBoxLayout;
    names->setSpacing(3);
    auto* name = new FamilyTextLine(appName, 15, QFont::DemiBold, FamilyTextLine::token(Tokens::text));
    name->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    names->addWidget(name);
    names->addWidget(new FamilyNote(fill(strings.version, {version, build}), Tokens::textSecondary));
    if (licenseLine)
        names->addWidget(wrapping(*licenseLine));
    identity->addLayout(names, 1);
    page->addLayout(identity);

    // How it stays up to date.
    const UpdatesState state = updatesState(updates);
    QVBoxLayout* updatesBox = section(page, strings.updatesHeader);
    // The setting is read once, while the page is built; a missing callback shows the toggle as
    // off.
    auto* autoCheck =
        new FamilyToggleStyle(strings.autoCheck, updates.automaticallyChecks && updates.automaticallyChecks());
    autoCheck->setEnabled(state.toggleEnabled);
    // Copies the callback, because the updates argument is gone once the constructor returns. A
    // missing one makes the click do nothing.
    connect(autoCheck, &FamilyToggleStyle::clicked, this, [set = updates.setAutomaticallyChecks](bool on) {
        if (set)
            set(on);
    });
    updatesBox->addWidget(autoCheck);
    auto* checkNow = new CapsuleButtonStyle(strings.checkNow, CapsuleKind::secondary);
    checkNow->setEnabled(state.buttonEnabled);
    connect(checkNow, &ClickableControl::clicked, this, [check = updates.checkNow] {
        if (check)
            check();
    });
    updatesBox->addWidget(checkNow, 0, Qt::AlignLeft);
    // Follows the same state as the toggle, so a disabled toggle always comes with the text saying
    // that updates are not set up.
    updatesBox->addWidget(wrapping(state.showsUpdatesNote ? strings.updatesNote : strings.updatesOff));

    // Who made it.
    QVBoxLayout* makerBox = section(page, strings.bramwickHeader);
    auto* maker = new QHBoxLayout;
    maker->setSpacing(12);
    auto* logo = new BramwickLogo;
    logo->setFixedSize(40, 40);
    maker->addWidget(logo);
    auto* makerLines = new QVBoxLayout;
    makerLines->setSpacing(3);
    // The format with its placeholder is the translation key, so it has to be looked up before the
    // name goes in. Without a translation, translate returns the key itself and the given text is
    // shown.
    auto* madeBy = new MakerLine(
        madeByMarkup(QCoreApplication::translate("Bramwick", strings.madeBy.toUtf8().constData()), appName));
    makerLines->addWidget(madeBy);
    makerLines->addWidget(link(makerDomain, makerSiteURL), 0, Qt::AlignLeft);
    maker->addLayout(makerLines, 1);
    makerBox->addLayout(maker);

    // Adding it to the layout makes the page its parent, so the page then owns it.
    if (extra)
        page->addWidget(extra);

    // Data and licences.
    QVBoxLayout* dataBox = section(page, strings.dataHeader);
    if (dataNote)
        dataBox->addWidget(wrapping(*dataNote));
    auto* rows = new QFormLayout;
    auto* licenses = new CapsuleButtonStyle(strings.licenses, CapsuleKind::secondary);
    connect(licenses, &ClickableControl::clicked, this, &FamilyAboutPage::showLicenses);
    rows->addRow(heading(strings.thirdParty), licenses);
    dataBox->addLayout(rows);
    // An empty list would otherwise leave a blank note and its spacing behind.
    if (!thirdParty.isEmpty())
        dataBox->addWidget(wrapping(thirdParty.join(QStringLiteral(" · "))));
    auto* links = new QHBoxLayout;
    links->setSpacing(16);
    links->addWidget(link(strings.terms, termsURL));
    links->addWidget(link(strings.privacy, privacyURL));
    // Takes up the remaining width, which keeps both links together on the left.
    links->addStretch(1);
    dataBox->addLayout(links);
    dataBox->addWidget(wrapping(strings.counting));
    // Tests the member, since the argument of that name has been moved from. Without a callback no
    // row is built and m_copied stays unset, which setShowsCopied allows for.
    if (m_saveDiagnostics) {
        auto* diagnostics = new QHBoxLayout;
        diagnostics->setSpacing(10);
        m_copied = wrapping(strings.copied);
        // Hidden explicitly, so showing the page does not reveal it. A hidden widget takes no room
        // in the layout, so the button moves aside when the note appears.
        m_copied->hide();
        diagnostics->addWidget(m_copied);
        auto* save = new CapsuleButtonStyle(strings.saveDiagnostics, CapsuleKind::secondary);
        connect(save, &ClickableControl::clicked, this, &FamilyAboutPage::runDiagnostics);
        diagnostics->addWidget(save);
        diagnostics->addStretch(1);
        auto* diagnosticsRow = new QFormLayout;
        auto* holder = new QWidget;
        holder->setLayout(diagnostics);
        diagnosticsRow->addRow(heading(strings.diagnostics), holder);
        dataBox->addLayout(diagnosticsRow);
    }
    // The year is read once, so a page left open over New Year keeps the old one.
    dataBox->addWidget(wrapping(copyright(m_clock.currentDateTime())));
    page->addStretch(1);
}

// Opens the licence sheet, or brings it to the front if it is already open, so there is at most
// one per page.
void FamilyAboutPage::showLicenses()
{
    if (m_sheet) {
        m_sheet->raise();
        return;
    }
    m_sheet = new QDialog(this);
    // Closing deletes the dialog, which also clears the guarded pointer m_sheet; the next click
    // then builds a new sheet.
    m_sheet->setAttribute(Qt::WA_DeleteOnClose);
    m_sheet->setWindowModality(Qt::WindowModal);
    // Named after the row that opens it.
    m_sheet->setWindowTitle(m_strings.thirdParty);
    m_sheet->resize(560, 440);
    auto* stack = new QVBoxLayout(m_sheet);
    stack->setContentsMargins(20, 20, 20, 20);
    stack->setSpacing(12);
    // A plain text editor shows the licences literally, so angle brackets in them are not taken
    // for markup.
    auto* text = new QPlainTextEdit(m_licensesText);
    text->setReadOnly(true);
    text->setFont(BramwickUICore::systemFont(12.5, QFont::Normal, BramwickUICore::FontDesign::monospaced));
    stack->addWidget(text, 1);
    auto* done = new CapsuleButtonStyle(m_strings.done, CapsuleKind::primary);
    connect(done, &ClickableControl::clicked, m_sheet.data(), &QDialog::accept);
    stack->addWidget(done, 0, Qt::AlignRight);
    // Return closes the sheet as its default action.
    m_sheet->installEventFilter(new ReturnCloses(m_sheet));
    // Returns at once instead of running a nested event loop, so the page goes on working behind
    // the sheet while its window is blocked for input.
    m_sheet->open();
}

// Starts the save and, when it succeeds, a second task that takes the note away again.
void FamilyAboutPage::runDiagnostics()
{
    // The confirmation follows a save that reports success, never a failed one.
    startTask(this, m_saveDiagnostics(), [](FamilyAboutPage& page, bool saved) {
        if (!saved)
            return;
        page.setShowsCopied(true);
        // Numbers this showing of the note. With saves finishing at 0 and 1 seconds, the first
        // timer ends at 2 with run 1 while the counter is 2, so it leaves the note alone; the
        // second hides it at 3.
        const qint64 run = ++page.m_copiedRun;
        startTask(
            &page,
            [](Platform::Clock& clock) -> QCoro::Task<> {
                // The clock is a parameter and not a capture: parameters live in the coroutine's
                // frame, while captures would vanish with the temporary lambda during the wait.
                co_await Platform::sleepFor(clock, copiedFor);
            }(page.m_clock),
            [run](FamilyAboutPage& shown) {
                if (shown.m_copiedRun == run)
                    shown.setShowsCopied(false);
            });
    });
}

void FamilyAboutPage::setShowsCopied(bool shows)
{
    // The flag is kept even when there is no diagnostics row and so no note to show.
    m_showsCopied = shows;
    if (m_copied)
        m_copied->setVisible(shows);
}

} // namespace BramwickUI
