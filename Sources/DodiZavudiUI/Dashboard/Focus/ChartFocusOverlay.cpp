/*
 * Frames the chart focus in a modal. The public constructor makes two contents over the same store
 * and section, one drawing the head and one the body, and hands them to the private constructor,
 * which wires them up. Key presses on either content pass through the event filter to the arrow
 * handler, which asks the focus store for the neighbouring tab and starts loading it. Two flags
 * steer this: one mirrors the chart's keyboard focus, the other says whether the body may still
 * take focus.
 */
#include "DodiZavudiUI/Dashboard/Focus/ChartFocusOverlay.h"

#include "BramwickUI/StartTask.h"
#include "DodiZavudiKit/Dashboard/DashboardStore.h"
#include "DodiZavudiUI/Dashboard/Focus/ChartFocusContent.h"
#include "DodiZavudiUI/Dashboard/Style/DashboardEnvironment.h"

#include <QKeyEvent>
#include <QTimer>

namespace DodiZavudiUI {

using DodiZavudiKit::ChartFocusStore;
using DodiZavudiKit::DashboardStore;
using Part = ChartFocusContent::Part;

QString ChartFocusOverlay::label(const DashboardStore& store, const std::optional<DodiZavudiKit::ChartSection>& card)
{
    // The cast is there because the focus store is reached through a non-const store; this reads
    // nothing but the title. Until a view exists, the card's title stands in, and without a card
    // the label is empty.
    if (const auto& view = const_cast<DashboardStore&>(store).focus().view())
        return view->title;
    return card ? card->title : QString();
}

DashboardModalOptions ChartFocusOverlay::options(DashboardStore& store,
                                                 const std::optional<DodiZavudiKit::ChartSection>& card)
{
    DashboardModalOptions options;
    using Style = ChartFocusOverlayStyle;
    options.width = Style::width;
    options.maxHeightInset = Style::maxHeightInset;
    options.fillsHeight = false;
    options.topInset = Style::topInset;
    options.padding = Style::padding;
    if (const QString text = label(store, card); !text.isEmpty())
        options.label = text;
    // The guarded pointer makes a late dismissal do nothing if the focus store has already been
    // destroyed.
    options.onDismiss = [focus = QPointer(&store.focus())] {
        if (focus)
            focus->close(true);
    };
    return options;
}

ChartFocusOverlay::ChartFocusOverlay(DashboardStore& store, DodiZavudiKit::ChartSectionID section,
                                     std::optional<DodiZavudiKit::ChartSection> card, QWidget* parent)
    : ChartFocusOverlay(store, card,
                        new ChartFocusContent(
                            store, section, card,
                            [focus = QPointer(&store.focus())] {
                                if (focus)
                                    focus->close(true);
                            },
                            {}, Part::head),
                        new ChartFocusContent(store, section, card, {}, {}, Part::body), parent)
{
}

// The base is initialised first, so the options read the card before it is moved into the member.
// Swapping in a moved card there would lose the fallback label.
ChartFocusOverlay::ChartFocusOverlay(DashboardStore& store, std::optional<DodiZavudiKit::ChartSection> card,
                                     ChartFocusContent* head, ChartFocusContent* body, QWidget* parent)
    : DashboardModal(options(store, card), body, head, parent), m_store(store), m_card(std::move(card)), m_head(head),
      m_body(body)
{
    m_body->setChartFocusedAction([this](bool focused) { m_chartFocused = focused; });
    m_body->setFocusPolicy(Qt::StrongFocus);
    m_body->installEventFilter(this);
    m_head->installEventFilter(this);
    connect(&store.focus(), &ChartFocusStore::viewChanged, this, &ChartFocusOverlay::refreshLabel);
    // Set here as well as on resize, so the content has a viewport size before the first resize
    // event arrives.
    Environment::install(this).set(DashboardKeys::pageViewportSize, QSizeF(size()));
    // The box takes the keyboard focus on the turn after it appears.
    QTimer::singleShot(0, this, [this] {
        if (m_boxFocusable)
            m_body->setFocus(Qt::OtherFocusReason);
    });
}

void ChartFocusOverlay::refreshLabel() { panel()->setAccessibleName(label(m_store, m_card)); }

void ChartFocusOverlay::resizeEvent(QResizeEvent* event)
{
    DashboardModal::resizeEvent(event);
    Environment::install(this).set(DashboardKeys::pageViewportSize, QSizeF(size()));
}

bool ChartFocusOverlay::arrow(const QKeyEvent& event)
{
    if (event.key() != Qt::Key_Left && event.key() != Qt::Key_Right)
        return false;
    if (m_chartFocused)
        return false;
    // Masked rather than compared whole, because Qt can also set the keypad modifier on arrow
    // keys, and that one must not block stepping.
    const Qt::KeyboardModifiers held =
        event.modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier);
    if (held != Qt::NoModifier)
        return false;
    ChartFocusStore& focus = m_store.focus();
    // Left asks for offset -1, Right for 1. With no neighbour the press is reported as unhandled
    // and goes on to the base class's filter.
    const std::optional<QString> next = focus.adjacentTab(event.key() == Qt::Key_Left ? -1 : 1);
    if (!next)
        return false;
    BramwickUI::startTask(focus.selectTab(*next));
    return true;
}

bool ChartFocusOverlay::eventFilter(QObject* watched, QEvent* event)
{
    if ((watched == m_body || watched == m_head) && event->type() == QEvent::KeyPress &&
        arrow(*static_cast<QKeyEvent*>(event)))
        return true;
    // Once the focus has left the box, only the controls inside stay in the focus order.
    if (watched == m_body && event->type() == QEvent::FocusOut && m_boxFocusable) {
        // One way: nothing here sets the flag back, so the body is taken out of the focus order
        // once. The event itself still goes on to the base class.
        m_boxFocusable = false;
        m_body->setFocusPolicy(Qt::NoFocus);
    }
    return DashboardModal::eventFilter(watched, event);
}

} // namespace DodiZavudiUI
