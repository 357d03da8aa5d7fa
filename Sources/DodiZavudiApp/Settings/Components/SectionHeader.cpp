/*
 * Stacks a semibold title over an optional smaller detail line, and reads both back from their
 * labels.
 */
#include "DodiZavudiApp/Settings/Components/SectionHeader.h"

#include "DodiZavudiApp/Settings/Components/SettingsLabel.h"

#include <QVBoxLayout>

namespace DodiZavudiApp {

SectionHeader::SectionHeader(const QString& title, std::optional<QString> detail, QWidget* parent)
    : QWidget(parent), m_title(new SettingsLabel(title, 13, QFont::DemiBold, SettingsLabel::primary()))
{
    auto* stack = new QVBoxLayout(this);
    stack->setContentsMargins(0, 0, 0, 0);
    stack->setSpacing(2);
    stack->addWidget(m_title);
    // Presence decides, not content: an empty string still gets a label and its spacing, and
    // detail() later tells the two cases apart by whether m_detail is null.
    if (detail) {
        m_detail = new SettingsLabel(*detail, 12, QFont::Normal, SettingsLabel::secondary());
        stack->addWidget(m_detail);
    }
    followsWidth(this);
}

QString SectionHeader::title() const { return m_title->text(); }

std::optional<QString> SectionHeader::detail() const
{
    return m_detail ? std::optional<QString>(m_detail->text()) : std::nullopt;
}

} // namespace DodiZavudiApp
