/*
 * Builds the dashboard header's small status lines and keeps them matched to the store.
 * StatusTextLine gives the demo line and both message lines their shape: a text, a button placed
 * after it and a stretch that takes the spare width. DemoLine and MessageLines listen to the
 * store's change signals and read the state anew in their refresh methods, while their buttons act
 * on the store or run the host's callback. BusyLine knows no store and shows the text its owner
 * hands it.
 */
#include "DodiZavudiUI/Dashboard/Page/StatusLines.h"

#include "BramwickUI/Layout/WholePoints.h"
#include "BramwickUI/Painting.h"
#include "BramwickUI/StartTask.h"
#include "DodiZavudiKit/Dashboard/DashboardStore.h"
#include "DodiZavudiUI/Dashboard/Style/DashboardButton.h"
#include "DodiZavudiUI/Dashboard/Style/DashboardEnvironment.h"
#include "DodiZavudiUI/Dashboard/Style/StatusViews.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QVBoxLayout>

namespace DodiZavudiUI {

using DodiZavudiKit::DashboardStore;

namespace {
using Style = StatusLinesStyle;
using BramwickUI::wholePoints;
} // namespace

StatusTextLine::StatusTextLine(DashboardText::Role color, QWidget* parent) : QWidget(parent)
{
    m_layout = new QHBoxLayout(this);
    m_layout->setContentsMargins(0, 0, 0, 0);
    m_layout->setSpacing(wholePoints(Style::buttonGap));
    m_text = new DashboardText(QString(), Style::textSize, QFont::Normal, color);
    m_text->setSelectable(true);
    m_layout->addWidget(m_text, 0, Qt::AlignTop);
    m_layout->addStretch(1);
}

void StatusTextLine::setText(const QString& text)
{
    m_text->setText(text);
    announcesStatus(this, text);
}

// Index 1 lies right after the text and before the stretch, so the button stays next to the text
// instead of moving to the far edge. A second button added this way would land in front of the
// first.
void StatusTextLine::addButton(QWidget* button) { m_layout->insertWidget(1, button, 0, Qt::AlignTop); }

namespace {

// A link-text button with the pointing hand and a small rounded focus ring.
DashboardButton* linkButton(const QString& title, DashboardText::Role color, std::function<void()> action)
{
    auto* button = new DashboardButton(ButtonLabel::of(title), LinkTextButtonStyle{color}, std::move(action));
    button->setPointingHand(true);
    button->ringActivating(Shape::rounded(Style::linkRingRadius));
    return button;
}

} // namespace

DemoLine::DemoLine(DashboardStore& store, std::function<void()> onConnectHealth, QWidget* parent)
    : StatusTextLine(&DashboardPalette::muted, parent), m_store(store)
{
    // The callback decides for the line's whole life which button it gets, and it has to be tested
    // here, before it is moved into the button.
    if (onConnectHealth) {
        // The host's own action: no pointing hand and no ring of its own.
        m_button = new DashboardButton(ButtonLabel::of(store.text(QStringLiteral("ios.demo.connect"))),
                                                       LinkTextButtonStyle{&DashboardPalette::muted},
                                                       std::move(onConnectHealth));
        // The connect label comes from the store's text table, so it is read again when the table
        // changes. The stop button needs no such connection, as its label arrives with each banner
        // in show.
        connect(&store, &DashboardStore::messagesTableChanged, this,
                [this] { m_button->setLabel(ButtonLabel::of(m_store.text(QStringLiteral("ios.demo.connect")))); });
    } else {
        // Starts without a title; show fills it in from the banner.
        m_button =
            linkButton(QString(), &DashboardPalette::muted, [this] { BramwickUI::startTask(m_store.stopDemo()); });
    }
    addButton(m_button);
    connect(&store, &DashboardStore::viewChanged, this, [this] { refresh(); });
    connect(&store, &DashboardStore::syncingChanged, this, [this] { refresh(); });
    connect(&store, &DashboardStore::demoBusyChanged, this, [this] { refresh(); });
    // The signals report only later changes, so the button's first enabled state is read here.
    refresh();
}

void DemoLine::show(const DodiZavudiKit::DemoBanner& demo)
{
    // The focus ring tells the two buttons apart: linkButton gives one to the stop button, the
    // host's connect button gets none. Giving the connect button a ring would let the banner's
    // stop label overwrite its own.
    setText(demo.text);
    if (m_button->hasFocusRing())
        m_button->setLabel(ButtonLabel::of(demo.stopLabel));
    // Needs the qualifier, because show(demo) hides the inherited show() in this class.
    QWidget::show();
}

void DemoLine::refresh() { m_button->setControlEnabled(m_store.canToggleDemo()); }

MessageLines::MessageLines(DashboardStore& store, QWidget* parent) : QWidget(parent), m_store(store)
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(wholePoints(Style::lineSpacing));
    m_error = new StatusTextLine(&DashboardPalette::danger);
    m_retry = linkButton(QString(), &DashboardPalette::danger, [this] { BramwickUI::startTask(m_store.retry()); });
    m_error->addButton(m_retry);
    m_sync = new StatusTextLine(&DashboardPalette::muted);
    m_close = new DashboardButton(ButtonLabel::of(QStringLiteral("✕")), PlainButtonStyle{Style::closeSize},
                                                  [this] { m_store.clearSyncMessage(); });
    m_close->setPointingHand(true);
    m_close->ringActivating(Shape::rounded(Style::linkRingRadius));
    m_close->setExtraOpacity(Style::closeOpacity);
    m_sync->addButton(m_close);
    // Gives the retry button its first label and the close button its tooltip, so it has to run
    // after both are made.
    retitle();
    layout->addWidget(m_error);
    layout->addWidget(m_sync);
    connect(&store, &DashboardStore::loadErrorChanged, this, [this] { refresh(); });
    connect(&store, &DashboardStore::syncMessageChanged, this, [this] { refresh(); });
    connect(&store, &DashboardStore::syncFailedChanged, this, [this] { refresh(); });
    connect(&store, &DashboardStore::messagesTableChanged, this, &MessageLines::retitle);
    refresh();
}

void MessageLines::retitle()
{
    m_retry->setLabel(ButtonLabel::of(m_store.text(QStringLiteral("macos.action.retry"))));
    m_close->setToolTip(m_store.text(QStringLiteral("health.settings.notice.close")));
    // The visible label is only a cross, so the tooltip's words also serve as the accessible name.
    m_close->setAccessibleName(m_close->toolTip());
}

// Each line is shown or hidden by its own message, then the widget as a whole by the store's busy
// state. With a failed sync and no load error, only the sync line shows, in the danger colour.
// StickyHeader::refresh calls this too.
void MessageLines::refresh()
{
    const std::optional<QString>& error = m_store.loadError();
    m_error->setVisible(error.has_value());
    if (error)
        m_error->setText(*error);
    const std::optional<QString>& sync = m_store.syncMessage();
    m_sync->setVisible(sync.has_value());
    if (sync) {
        // Text and close button take the same colour, set on every refresh because the same line
        // serves both a success and a failure.
        const auto color = m_store.syncFailed() ? &DashboardPalette::danger : &DashboardPalette::muted;
        m_sync->setColor(color);
        m_close->setStyle(PlainButtonStyle{Style::closeSize, color});
        m_sync->setText(*sync);
    }
    // While the store is busy the busy line stands in their place.
    setVisible((error || sync) && !m_store.loading() && !m_store.syncing());
}

BusyLine::BusyLine(QWidget* parent) : QWidget(parent)
{
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(wholePoints(Style::busyPadding));
    layout->setSpacing(wholePoints(Style::busySpacing));
    layout->addWidget(new BusySpinner, 0, Qt::AlignVCenter);
    m_text = new DashboardText(QString(), Style::busyTextSize, QFont::Normal, &DashboardPalette::text);
    layout->addWidget(m_text, 1);
}

void BusyLine::setText(const QString& text)
{
    m_text->setText(text);
    setAccessibleName(text);
    announcesStatus(this, text);
}

// The rounded card is painted here and the spinner and text, being child widgets, are drawn on
// top. The palette is looked up at each paint rather than stored.
void BusyLine::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    BramwickUI::Painting::fill(painter, BramwickUI::Shape::rounded(Style::busyRadius), QRectF(rect()),
                               paletteOf(this).card);
}

} // namespace DodiZavudiUI
