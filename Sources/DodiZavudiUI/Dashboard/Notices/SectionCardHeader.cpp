/*
 * Lays out a card's head row and updates it in place. The constructor and setContent() share
 * showHelp() and showMeta(), which read m_content, so m_content must hold the new values before
 * either is called. The icon, title and meta widgets live as long as the row; the info button
 * exists only while there is a help.
 */
#include "DodiZavudiUI/Dashboard/Notices/SectionCardHeader.h"

#include "BramwickUI/Layout/WholePoints.h"
#include "DodiZavudiUI/Components/InfoButton.h"
#include "DodiZavudiUI/Dashboard/Style/DashboardEnvironment.h"
#include "DodiZavudiUI/Dashboard/Style/DashboardText.h"
#include "DodiZavudiUI/Dashboard/Style/StatusViews.h"

#include <QHBoxLayout>

namespace DodiZavudiUI {

// The content is moved into m_content first, as the member order in the class ensures; the later
// initializers must therefore read m_content and not the emptied parameter.
SectionCardHeader::SectionCardHeader(Content content, double titleSize, QWidget* parent)
    : QWidget(parent), m_content(std::move(content)), m_group(new QHBoxLayout),
      m_icon(new LineIcon(m_content.symbol, &DashboardPalette::text)),
      m_meta(new DashboardText(QString(), SectionCardHeaderStyle::metaSize, QFont::Normal, &DashboardPalette::muted)),
      m_title(new CardTitle(m_content.title, titleSize))
{
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(BramwickUI::wholePoints(SectionCardHeaderStyle::spacing));
    m_group->setSpacing(BramwickUI::wholePoints(SectionCardHeaderStyle::groupSpacing));
    m_group->addWidget(m_icon, 0, Qt::AlignVCenter);
    m_title->setWordWrap(true);
    // The title is the part that gives way when the row is short.
    m_title->setMinimumWidth(1);
    m_group->addWidget(m_title, 0, Qt::AlignVCenter);
    row->addLayout(m_group);
    // The stretch takes the spare width and so pushes the meta text to the trailing edge.
    row->addStretch(1);
    m_meta->setWordWrap(false);
    m_meta->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    // On the title's first baseline: both texts start at the row's top.
    row->addWidget(m_meta, 0, Qt::AlignTop);
    showHelp();
    showMeta();
}

void SectionCardHeader::setContent(Content content)
{
    if (content == m_content)
        return;
    // Must be compared before the move, which replaces the old help.
    const bool newHelp = content.help != m_content.help;
    m_content = std::move(content);
    m_icon->setSystemName(m_content.symbol);
    m_title->setText(m_content.title);
    if (newHelp) {
        // Another help is another popup: its button goes with the old one.
        if (m_info) {
            m_info->hide();
            m_info->deleteLater();
            m_info = nullptr;
        }
        showHelp();
    } else if (m_info) {
        // The help is unchanged here and a button exists only with a help, so dereferencing it is
        // valid. That matters even when a label is set, because value_or() evaluates its argument
        // first.
        m_info->setAccessibleName(m_content.helpLabel.value_or(m_content.help->title));
    }
    showMeta();
}

void SectionCardHeader::showHelp()
{
    if (!m_content.help)
        return;
    m_info = new InfoButton(*m_content.help, m_content.helpLabel.value_or(m_content.help->title),
                            InfoPopupGeometry::Alignment::leading);
    // Appended last, so a rebuilt button again lands right after the title.
    m_group->addWidget(m_info, 0, Qt::AlignVCenter);
}

void SectionCardHeader::showMeta()
{
    m_meta->setText(m_content.meta.value_or(QString()));
    // Measured after the text is set; an older hint would cut off a longer text.
    m_meta->setMinimumSize(m_meta->sizeHint());
    m_meta->setVisible(m_content.meta.has_value());
}

} // namespace DodiZavudiUI
