/*
 * A bar that shows either the store's running action, its last notice or nothing. Every relevant
 * store signal leads to refresh, which derives the mode from the store and then sets colour,
 * symbols, text and buttons to match. The buttons only call the store; the bar changes when the
 * store signals back.
 */
#include "DodiZavudiApp/Settings/Components/NoticeBar.h"

#include "DodiZavudiApp/Settings/Components/SettingsLabel.h"
#include "DodiZavudiKit/Settings/SettingsStore.h"
#include "DodiZavudiUI/Dashboard/Brand/FamilyColors.h"
#include "DodiZavudiUI/Dashboard/Style/StatusViews.h"

#include "BramwickUI/Controls/IconButton.h"
#include "BramwickUI/Controls/SymbolView.h"
#include "BramwickUI/Family/FamilyControls.h"
#include "BramwickUI/StartTask.h"

#include <QHBoxLayout>

namespace DodiZavudiApp {

using DodiZavudiKit::SettingsStore;
namespace Colours = DodiZavudiUI::FamilyColors;

// Texts and titles start out empty; the refresh at the end of the constructor fills them.
NoticeBar::NoticeBar(SettingsStore& store, QWidget* parent)
    : SettingsBar(parent), m_store(store), m_spinner(new DodiZavudiUI::BusySpinner),
      m_checkSymbol(
          new BramwickUI::SymbolView(QStringLiteral("checkmark.circle.fill"), 13, QFont::Normal, Colours::accent())),
          m_errorSymbol(new BramwickUI::SymbolView(QStringLiteral("exclamationmark.triangle.fill"), 13, QFont::Normal,
                                                                  Colours::danger())),
                        m_text(new SettingsLabel(QString(), 13, QFont::Normal, SettingsLabel::primary())),
                        m_cancel(new BramwickUI::CapsuleButtonStyle(QString(), BramwickUI::CapsuleKind::secondary)),
                        m_close(new BramwickUI::IconButton(
                            QStringLiteral("xmark"), QString(), 11, QFont::DemiBold,
                                           BramwickUI::ColorSource(SettingsLabel::secondaryColour()), QSize(20, 20)))
{
    m_spinner->setFixedSize(14, 14);
    // Spinner, check mark and warning sign share the place at the left: refresh shows at most one
    // of them, and hidden widgets take no room in the layout.
    row()->addWidget(m_spinner, 0, Qt::AlignTop);
    row()->addWidget(m_checkSymbol, 0, Qt::AlignTop);
    row()->addWidget(m_errorSymbol, 0, Qt::AlignTop);
    row()->addWidget(m_text, 1);
    row()->addSpacing(8);
    row()->addWidget(m_cancel, 0, Qt::AlignTop);
    row()->addWidget(m_close, 0, Qt::AlignTop);
    followsWidth(this);
    connect(m_cancel, &BramwickUI::ClickableControl::clicked, this,
            [this] { BramwickUI::startTask(m_store.cancelLogin()); });
    connect(m_close, &BramwickUI::ClickableControl::clicked, this, [this] { m_store.clearNotice(); });
    for (auto changed :
         {&SettingsStore::busyChanged, &SettingsStore::noticeChanged, &SettingsStore::noticeIsErrorChanged,
          &SettingsStore::connectingChanged, &SettingsStore::messagesChanged})
        connect(&store, changed, this, &NoticeBar::refresh);
    refresh();
}

QString NoticeBar::text() const { return m_mode == Mode::hidden ? QString() : m_text->text(); }

// Names the symbol only for a notice; a running action has the spinner instead.
QString NoticeBar::symbol() const
{
    if (m_mode != Mode::notice)
        return QString();
    return m_store.noticeIsError() ? m_errorSymbol->name() : m_checkSymbol->name();
}

// Cancelling ends a login, so the button needs a running action and a source that is being
// connected.
bool NoticeBar::showsCancel() const { return m_mode == Mode::busy && m_store.connecting().has_value(); }

void NoticeBar::refresh()
{
    // A running action wins over a notice: with both set, the action's text shows, and the notice
    // appears once busy is empty. The lines below and showsCancel rely on this mode, so it must be
    // set first.
    m_mode = m_store.busy() ? Mode::busy : m_store.notice() ? Mode::notice : Mode::hidden;
    // An error flag counts only while its notice shows, so a running action keeps the accent
    // colour.
    const bool error = m_mode == Mode::notice && m_store.noticeIsError();
    setColour(error ? Colours::danger() : Colours::accent());
    m_spinner->setVisible(m_mode == Mode::busy);
    m_checkSymbol->setVisible(m_mode == Mode::notice && !error);
    m_errorSymbol->setVisible(error);
    // Busy mode means that busy holds a value, so it can be read directly; with neither text the
    // label is emptied.
    m_text->setText(m_mode == Mode::busy ? *m_store.busy() : m_store.notice().value_or(QString()));
    m_text->setSelectable(m_mode == Mode::notice);
    // Looked up on each refresh, so the titles follow a change of the store's messages.
    m_cancel->setTitle(m_store.text(QStringLiteral("health.import.cancel")));
    m_cancel->setVisible(showsCancel());
    const QString close = m_store.text(QStringLiteral("health.settings.notice.close"));
    // The close button shows only a symbol, so the tooltip and the accessible name carry its
    // meaning.
    m_close->setToolTip(close);
    m_close->setAccessibleName(close);
    m_close->setVisible(m_mode == Mode::notice);
    // Screen readers get the bar's text as its name, so this must follow setText.
    setAccessibleName(m_text->text());
    setVisible(m_mode != Mode::hidden);
}

} // namespace DodiZavudiApp
