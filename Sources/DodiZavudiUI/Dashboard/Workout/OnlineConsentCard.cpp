/*
 * Asks the host's consent question on a card and hands the pressed answer to the prompt's own
 * action. The watch reports a changed prompt, stored answer or map setting, and each report runs
 * refresh(), which shows or empties the card and rebuilds its contents for a different prompt. A
 * press goes through respond(), which starts the answer as a task and keeps both buttons off until
 * it ends. The end of that task does not hide the card: it goes once the watch reads the stored
 * answer back.
 */
#include "DodiZavudiUI/Dashboard/Workout/OnlineConsentCard.h"

#include "BramwickUI/Layout/WholePoints.h"
#include "BramwickUI/Painting.h"
#include "BramwickUI/StartTask.h"
#include "DodiZavudiUI/Dashboard/Style/DashboardButton.h"
#include "DodiZavudiUI/Dashboard/Style/DashboardEnvironment.h"
#include "DodiZavudiUI/Dashboard/Style/DashboardText.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QVBoxLayout>

namespace DodiZavudiUI {

namespace {

using Style = OnlineConsentCardStyle;
using BramwickUI::wholePoints;

// The question's ground: the pale accent with a faint accent border drawn inside the same rectangle.
class ConsentBox : public QWidget {
public:
    ConsentBox() { setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred); }

protected:
    void paintEvent(QPaintEvent*) override
    {
        const DashboardPalette palette = paletteOf(this);
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        const QRectF outer(rect());
        BramwickUI::Painting::fill(painter, BramwickUI::Shape::rounded(Style::radius), outer, palette.accentSoft);
        QColor border = palette.accent;
        // The palette's own alpha is scaled, not replaced: an opaque accent gives 0.35, one at 0.5
        // gives 0.175.
        border.setAlphaF(border.alphaF() * Style::borderShare);
        BramwickUI::Painting::strokeInside(painter, BramwickUI::Shape::rounded(Style::radius), outer,
                                           Style::borderWidth, border);
    }
};

} // namespace

OnlineConsentCard::OnlineConsentCard(std::optional<QString> extrasKey, QWidget* parent)
    : QWidget(parent), m_extrasKey(std::move(extrasKey)), m_watch(new OnlineContentWatch(this))
{
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->setSpacing(0);
    m_box = new ConsentBox;
    outer->addWidget(m_box);
    connect(m_watch, &OnlineContentWatch::changed, this, [this] { refresh(); });
    // The watch already read its values in its constructor, before the connection above existed,
    // so the first state is fetched by hand.
    refresh();
}

bool OnlineConsentCard::shows() const
{
    // The extras key counts by being present, whatever its text. With the map setting off and no
    // key, even an unanswered prompt stays hidden.
    return m_watch->prompt() && !m_watch->answered() && (m_watch->mapOn() || m_extrasKey.has_value());
}

void OnlineConsentCard::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // Attaching reads the values again, so a change missed under an earlier environment reaches
    // refresh() here.
    m_watch->attach();
}

void OnlineConsentCard::refresh()
{
    // Drawing nothing must take no room, yet the card stays shown so it learns of its environment.
    const bool visible = shows();
    layout()->setContentsMargins(0, visible ? wholePoints(Style::top) : 0, 0, 0);
    m_box->setVisible(visible);
    // Prompts compare by pointer, so a change of only the stored answer or the map setting ends
    // here and keeps the built widgets.
    if (!visible || m_watch->prompt() == m_shownPrompt)
        return;
    m_shownPrompt = m_watch->prompt();
    const OnlineConsentPrompt& prompt = *m_shownPrompt;
    // A widget takes no second layout while it has one, so the old one goes first. Deleting a
    // layout leaves its widgets alive, hence the separate deletion of the children; m_load and
    // m_skip dangle until they are set again just below.
    delete m_box->layout();
    qDeleteAll(m_box->findChildren<QWidget*>(Qt::FindDirectChildrenOnly));
    m_load =
        new DashboardButton(ButtonLabel::of(prompt.load), SmallBorderedButtonStyle{true}, [this] { respond(true); });
    m_skip =
        new DashboardButton(ButtonLabel::of(prompt.skip), SmallBorderedButtonStyle{false}, [this] { respond(false); });
    auto* column = new QVBoxLayout(m_box);
    column->setContentsMargins(wholePoints(Style::padding));
    column->setSpacing(wholePoints(Style::spacing));
    column->addWidget(new CardTitle(prompt.title, Style::textSize));
    column->addWidget(new DashboardText(prompt.body, Style::textSize, QFont::Normal, &DashboardPalette::text));
    column->addWidget(new DashboardText(prompt.note, Style::noteSize, QFont::Normal, &DashboardPalette::muted));
    column->addSpacing(wholePoints(Style::buttonsGap));
    auto* row = new QHBoxLayout;
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(wholePoints(Style::buttonSpacing));
    row->addWidget(m_load);
    row->addWidget(m_skip);
    row->addStretch(1);
    column->addLayout(row);
    for (QLabel* text : m_box->findChildren<QLabel*>())
        text->setWordWrap(true);
    m_box->setAccessibleName(prompt.title);
    // A prompt replaced while an answer still runs must come up with its new buttons off too.
    setWorking(m_working);
}

void OnlineConsentCard::respond(bool load)
{
    if (m_working || !m_watch->prompt())
        return;
    // Set before the task starts: if the answer finished at once, the other order would switch the
    // buttons off after its end and leave them so.
    setWorking(true);
    // The answer may outlive the card: it keeps the prompt, and only touches a card still there.
    const OnlineConsentPromptRef prompt = m_watch->prompt();
    // The result is ignored. After a failed save the buttons come back, and the question stays as
    // long as the watch reads it as unanswered.
    BramwickUI::startTask(this, prompt->answer(load),
                          [prompt](OnlineConsentCard& card, bool) { card.setWorking(false); });
}

void OnlineConsentCard::setWorking(bool working)
{
    m_working = working;
    // The buttons are created as a pair, so testing one covers both.
    if (!m_load)
        return;
    m_load->setControlEnabled(!working);
    m_skip->setControlEnabled(!working);
}

} // namespace DodiZavudiUI
