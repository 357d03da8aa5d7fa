/*
 * Draws the release notes of one entry as a rounded card with a heading, a scrolling list of lines
 * and a button that calls the given dismiss function. The constructor builds everything from the
 * entry and the store's texts. fitNotes() then sets the height of the scroll area from its
 * content, and resizeEvent() repeats this for each new size.
 */
#include "DodiZavudiApp/Settings/WhatsNewCard.h"

#include "DodiZavudiApp/Settings/Components/SettingsLabel.h"
#include "DodiZavudiKit/Settings/SettingsStore.h"
#include "DodiZavudiUI/Dashboard/Brand/FamilyColors.h"

#include "BramwickTokens/FamilyTokens.h"
#include "BramwickUI/AccessibleRole.h"
#include "BramwickUI/Controls/SymbolView.h"
#include "BramwickUI/Family/FamilyControls.h"
#include "BramwickUI/Family/FamilyLight.h"
#include "BramwickUI/Resolve.h"
#include "BramwickUI/Shell/PlainScrollArea.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QPainterPath>
#include <QScrollArea>
#include <QVBoxLayout>

namespace DodiZavudiApp {

namespace {
// The stack of the card: 12 points inside, 20 to each side and 12 above outside.
constexpr QMargins outer{20, 12, 20, 0};
constexpr int inner = 12;
constexpr qreal radius = 10;
} // namespace

WhatsNewCard::WhatsNewCard(const DodiZavudiKit::WhatsNewEntry& entry, DodiZavudiKit::SettingsStore& store,
                           std::function<void()> dismiss, QWidget* parent)
    : QWidget(parent), m_notes(new QWidget)
{
    auto* stack = new QVBoxLayout(this);
    // The layout margins hold both the outer gap and the inner padding: 20 + 12 = 32 at each side,
    // 12 + 12 = 24 at the top, and 12 at the bottom, where the outer gap is 0. paintEvent() leaves
    // out the outer part only.
    stack->setContentsMargins(outer.left() + inner, outer.top() + inner, outer.right() + inner, inner);
    stack->setSpacing(8);

    auto* notes = new QVBoxLayout(m_notes);
    notes->setContentsMargins(0, 0, 0, 0);
    notes->setSpacing(8);
    auto* title = new QHBoxLayout;
    title->setSpacing(6);
    title->addWidget(new BramwickUI::SymbolView(
        QStringLiteral("sparkles"), 13, QFont::DemiBold, DodiZavudiUI::FamilyColors::accent()), 0, Qt::AlignVCenter);
    const QString titleText =
        store.text(QStringLiteral("macos.settings.whatsNew.title"), {{QStringLiteral("version"), entry.version}});
    // The card is read as one group under its title.
    BramwickUI::setAccessibleRole(this, QAccessible::Grouping);
    setAccessibleName(titleText);
    auto* heading = new SettingsLabel(titleText, 13, QFont::DemiBold, [](const QWidget* widget) {
        return BramwickUI::resolved(DodiZavudiUI::FamilyColors::accent(), widget);
    });
    title->addWidget(heading, 1);
    notes->addLayout(title);
    // The notes are shown as written, never looked up.
    for (const QString& item : entry.itemsFor({store.messages().locale()})) {
        auto* line = new SettingsLabel(QStringLiteral("\u2022 ") + item, 13, QFont::Normal, SettingsLabel::primary());
        // The heading is a SettingsLabel inside m_notes too, so lines() needs this name to find
        // the notes alone.
        line->setObjectName(QStringLiteral("whatsNewLine"));
        notes->addWidget(line);
    }
    // Takes up spare height, so the lines stay together at the top.
    notes->addStretch(1);
    m_scroll = BramwickUI::plainScrollArea(m_notes, this);
    stack->addWidget(m_scroll);

    auto* row = new QHBoxLayout;
    row->addStretch(1);
    auto* ok = new BramwickUI::CapsuleButtonStyle(store.text(QStringLiteral("macos.settings.whatsNew.ok")));
    row->addWidget(ok);
    stack->addLayout(row);
    connect(ok, &BramwickUI::ClickableControl::clicked, this, [dismiss = std::move(dismiss)] {
        // An empty function is allowed; the click then does nothing.
        if (dismiss)
            dismiss();
    });
    // With a fixed vertical policy the card keeps the height of its size hint and leaves the rest
    // of the column to the page.
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    // Has to come last, as it measures the filled notes layout through m_scroll.
    fitNotes();
}

// Short notes get just the height they need, and long ones stop at the maximum and scroll. A
// content height of 0 gives 1.
int WhatsNewCard::notesHeight(int contentHeight) { return std::clamp(contentHeight, 1, maximumNotesHeight); }

QStringList WhatsNewCard::lines() const
{
    QStringList shown;
    for (const SettingsLabel* line : m_notes->findChildren<SettingsLabel*>(QStringLiteral("whatsNewLine")))
        shown.append(line->text());
    return shown;
}

int WhatsNewCard::notesHeight() const { return m_scroll->height(); }

void WhatsNewCard::fitNotes()
{
    // The lines are laid out in the viewport, so its width counts and not the card's. The lower
    // bound of 1 keeps the width positive before the first real layout.
    const int width = qMax(1, m_scroll->viewport()->width());
    const int content = m_notes->layout()->hasHeightForWidth() ? m_notes->layout()->totalHeightForWidth(width)
                                                               : m_notes->sizeHint().height();
    m_scroll->setFixedHeight(notesHeight(content));
}

void WhatsNewCard::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    // If the height of the notes depends on their width, a new width calls for a new measurement.
    fitNotes();
}

void WhatsNewCard::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath shape;
    // For a card of 400 by 200 the shape is 360 by 188 and starts at (20, 12); the outer gap stays
    // unpainted.
    shape.addRoundedRect(QRectF(rect().marginsRemoved(outer)), radius, radius);
    painter.fillPath(shape, BramwickUI::tokenColor(BramwickTokens::FamilyTokens::card2, this));
}

} // namespace DodiZavudiApp
