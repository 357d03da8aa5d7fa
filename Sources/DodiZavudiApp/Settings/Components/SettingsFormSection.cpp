/*
 * Builds a settings section as a vertical stack of header, card and footer. Each row is wrapped in
 * a padded holder inside the card's layout, and callers pass the row itself while the methods look
 * up its holder. Adding, moving, hiding or removing a row ends in updateCard(), which hides a card
 * with nothing to show. The card paints its own outline and the hairlines from the rows' current
 * geometry.
 */
#include "DodiZavudiApp/Settings/Components/SettingsFormSection.h"

#include "DodiZavudiApp/Settings/Components/SettingsLabel.h"

#include "BramwickTokens/FamilyTokens.h"
#include "BramwickUI/Family/FamilyLight.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

namespace DodiZavudiApp {

namespace Tokens = BramwickTokens::FamilyTokens;

namespace {
constexpr qreal cardRadius = 8;

// The card behind the rows, with a hairline between two rows.
class FormCard : public QWidget {
public:
    // Hands its layout back through the reference, so the section can manage the rows while the
    // card owns the layout.
    explicit FormCard(QVBoxLayout*& rows)
    {
        rows = new QVBoxLayout(this);
        rows->setContentsMargins(12, 2, 12, 2);
        rows->setSpacing(0);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        QPainterPath shape;
        // The pen is 1 wide and centred on the path, so the half-point inset keeps the whole
        // stroke inside the widget.
        shape.addRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), cardRadius, cardRadius);
        painter.fillPath(shape, BramwickUI::tokenColor(Tokens::card, this));
        painter.setPen(QPen(BramwickUI::tokenColor(Tokens::line, this), 1));
        painter.drawPath(shape);
        auto* rows = static_cast<QVBoxLayout*>(layout());
        // Between two shown rows only: hidden rows before the first shown one draw no line above it.
        bool above = false;
        for (int i = 0; i < rows->count(); ++i) {
            const QWidget* row = rows->itemAt(i)->widget();
            if (!row || !row->isVisible())
                continue;
            if (above) {
                // The half point centres the line within one unit: a row with its top at 31 gets y
                // 31.5, covering 31 to 32.
                const qreal y = row->geometry().top() + 0.5;
                painter.drawLine(QPointF(12, y), QPointF(width() - 12, y));
            }
            above = true;
        }
    }
};

// Rows keep 7 points above and below their content, whatever the row is, and are never squeezed
// below their own height.
QWidget* padded(QWidget* row)
{
    // Rows whose height depends on their width keep their policy; the others take their size hint
    // as the least height.
    if (!row->sizePolicy().hasHeightForWidth()) {
        QSizePolicy policy = row->sizePolicy();
        policy.setVerticalPolicy(QSizePolicy::Minimum);
        row->setSizePolicy(policy);
    }
    auto* holder = new QWidget;
    auto* layout = new QVBoxLayout(holder);
    layout->setContentsMargins(0, 7, 0, 7);
    layout->addWidget(row);
    holder->setObjectName(QStringLiteral("settingsRow"));
    followsWidth(holder);
    return holder;
}
} // namespace

// FormCard's constructor writes m_rows while m_card is being initialised. m_rows is declared after
// m_card, so giving it a default value in the class would overwrite that pointer.
SettingsFormSection::SettingsFormSection(QWidget* header, QWidget* parent)
    : QWidget(parent), m_header(header), m_card(new FormCard(m_rows)), m_stack(new QVBoxLayout(this))
{
    m_stack->setContentsMargins(0, 0, 0, 0);
    m_stack->setSpacing(6);
    if (m_header) {
        auto* indent = new QHBoxLayout;
        indent->setContentsMargins(4, 0, 4, 0);
        indent->addWidget(m_header);
        m_stack->addLayout(indent);
    }
    m_stack->addWidget(m_card);
    // There are no rows yet; updateCard() shows the card once one is added.
    m_card->hide();
    followsWidth(this);
}

SettingsFormSection* SettingsFormSection::titled(const QString& title, QWidget* parent)
{
    return new SettingsFormSection(headerText(title), parent);
}

QWidget* SettingsFormSection::headerText(const QString& title)
{
    return new SettingsLabel(title, 13, QFont::DemiBold, SettingsLabel::primary());
}

QWidget* SettingsFormSection::trailingRow(const QList<QWidget*>& controls)
{
    auto* row = new QWidget;
    auto* line = new QHBoxLayout(row);
    line->setContentsMargins(0, 0, 0, 0);
    line->setSpacing(8);
    line->addStretch(1);
    for (QWidget* control : controls)
        line->addWidget(control, 0, Qt::AlignVCenter);
    return row;
}

void SettingsFormSection::addRow(QWidget* row) { placeRow(m_rows->count(), row); }

void SettingsFormSection::placeRow(int index, QWidget* row)
{
    QWidget* holder = holderOf(row);
    // A row already in place is left untouched, so repeated calls with the same order cause no
    // layout work.
    if (holder && m_rows->indexOf(holder) == index)
        return;
    if (holder)
        m_rows->removeWidget(holder);
    else
        holder = padded(row);
    // The index is the final position, counted after the holder was taken out: with rows A, B, C,
    // placing A at 2 leaves B, C and then gives B, C, A.
    m_rows->insertWidget(index, holder);
    updateCard();
}

void SettingsFormSection::removeRow(QWidget* row)
{
    // A widget that is not a row of this section is ignored. The holder leaves the layout and
    // hides at once, but is deleted later together with the row inside it, so callers must not
    // keep using the row.
    if (QWidget* holder = holderOf(row)) {
        m_rows->removeWidget(holder);
        holder->hide();
        holder->deleteLater();
        updateCard();
    }
}

void SettingsFormSection::setRowShown(QWidget* row, bool shown)
{
    if (QWidget* holder = holderOf(row)) {
        // Hiding the holder rather than the row takes the 7-point padding away too. The row still
        // counts in rowCount() and keeps its index.
        holder->setHidden(!shown);
        updateCard();
    }
}

QWidget* SettingsFormSection::holderOf(QWidget* row) const
{
    // The parent alone proves nothing, as a row may sit in some other widget; only a parent found
    // in m_rows is a holder.
    QWidget* holder = row->parentWidget();
    return holder && m_rows->indexOf(holder) >= 0 ? holder : nullptr;
}

// The card shows while any of its rows does.
void SettingsFormSection::updateCard()
{
    // isHidden() is asked instead of isVisible(), which is false for every row while the card or
    // the window is not shown and would keep the card hidden for good.
    bool any = false;
    for (int i = 0; i < m_rows->count() && !any; ++i)
        any = !m_rows->itemAt(i)->widget()->isHidden();
    m_card->setHidden(!any);
    // Repeated at each change, because the first row whose height depends on its width may only
    // have arrived now.
    followsWidth(m_card);
    followsWidth(this);
    m_card->update();
}

// Returns the new labelled row, which is what setRowShown() and removeRow() need; the control
// itself would not be found.
QWidget* SettingsFormSection::addRow(const QString& label, QWidget* control)
{
    auto* row = new SettingsLabelledRow(label, control);
    addRow(row);
    return row;
}

void SettingsFormSection::setFooter(QWidget* footer)
{
    // The section owns its footer: deleting the old one also takes it out of the stack, and
    // passing null just clears it.
    delete m_footer;
    m_footer = footer;
    if (!footer)
        return;
    footer->setContentsMargins(4, 0, 4, 0);
    m_stack->addWidget(footer);
}

int SettingsFormSection::rowCount() const { return m_rows->count(); }

// Unwraps the holder made by padded(). The index must be from 0 to rowCount() - 1, as it is not
// checked.
QWidget* SettingsFormSection::row(int index) const
{
    QWidget* holder = m_rows->itemAt(index)->widget();
    return holder->layout()->itemAt(0)->widget();
}

SettingsLabelledRow::SettingsLabelledRow(const QString& label, QWidget* control, QWidget* parent)
    : QWidget(parent), m_label(new SettingsLabel(label, 13, QFont::Normal, SettingsLabel::primary()))
{
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(12);
    row->addWidget(m_label, 1, Qt::AlignVCenter);
    // A null control leaves a row with only its label, and the cast below then yields null as
    // well.
    if (control)
        row->addWidget(control, 0, Qt::AlignRight | Qt::AlignVCenter);
    // A pop-up shows only its choice; the row's label says what it picks.
    if (auto* picker = qobject_cast<QComboBox*>(control); picker && picker->accessibleName().isEmpty())
        picker->setAccessibleName(label);
    followsWidth(this);
}

} // namespace DodiZavudiApp
