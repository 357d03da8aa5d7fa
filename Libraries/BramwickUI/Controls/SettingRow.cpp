/*
 * Lays out a settings line from texts and a caller's control, and runs a link that switches
 * between two labels. The row is only layout plus a painted line, and the control's value never
 * passes through it. The link's owner holds the expanded flag and follows expandedChanged to
 * lengthen or shorten its list.
 */
#include "BramwickUI/Controls/SettingRow.h"

#include "BramwickUI/Controls/LinkButton.h"
#include "BramwickUI/Resolve.h"
#include "BramwickUI/Text/CSSText.h"
#include "BramwickUICore/Colour/BW.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QVBoxLayout>

namespace BramwickUI {

namespace BW = BramwickUICore::BW;

SettingRow::SettingRow(const QString& title, std::optional<QString> detail, QWidget* control, QWidget* parent)
    : QWidget(parent)
{
    auto* texts = new QVBoxLayout;
    texts->setSpacing(2);
    texts->addWidget(new CSSText(title, {13, QFont::Medium, 1.5}, BW::bone(), this));
    if (detail) {
        auto* explanation = new CSSText(*detail, {11.5, QFont::Normal, 1.5}, BW::dim(), this);
        explanation->setMaxLines(0);
        texts->addWidget(explanation);
    }
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 8, 0, 8);
    row->setSpacing(12);
    // Stretch 1 here against 0 for the control gives the spare width to the texts, which pushes
    // the control to the trailing side.
    row->addLayout(texts, 1);
    row->addSpacerItem(new QSpacerItem(8, 0, QSizePolicy::Minimum, QSizePolicy::Minimum));
    // Adding the control to the layout makes it a child of this row, which then deletes it.
    row->addWidget(control, 0, Qt::AlignVCenter);
}

void SettingRow::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    // In a row 40 high the line fills y = 39 to 40, within the bottom margin of 8 and so clear of
    // the texts.
    painter.fillRect(QRectF(0, height() - 1, width(), 1), resolved(BW::line().opacity(0.5), this));
}

ShowMore::ShowMore(qsizetype total, qsizetype limit, bool expanded, const QString& moreLabel, const QString& lessLabel,
                   QWidget* parent)
    : QWidget(parent), m_expanded(expanded), m_more(moreLabel), m_less(lessLabel),
      m_link(new LinkButton(expanded ? lessLabel : moreLabel, LinkButtonStyle{12}, this))
{
    auto* box = new QVBoxLayout(this);
    box->setContentsMargins(0, 8, 0, 0);
    box->addWidget(m_link, 0, Qt::AlignLeft);
    // Decided once, as neither number is stored: 6 entries with a limit of 5 show the link, 5
    // entries hide it.
    setVisible(isShown(total, limit));
    connect(m_link, &ClickableControl::clicked, this, [this] {
        // The flag and the label change before the signal, and setExpanded() itself emits nothing,
        // so a caller may hand the value back without a loop.
        setExpanded(!m_expanded);
        Q_EMIT expandedChanged(m_expanded);
    });
}

void ShowMore::setExpanded(bool expanded)
{
    m_expanded = expanded;
    m_link->setTitle(expanded ? m_less : m_more);
}

} // namespace BramwickUI
