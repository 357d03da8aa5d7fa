#pragma once

#include "DodiZavudiUI/Dashboard/Style/DashboardText.h"

namespace DodiZavudiUI {

// A wrapping dashboard text with extra points between its lines. The text stays plain: it is escaped
// before it is set as a paragraph.
class SpacedText : public DashboardText {
    Q_OBJECT

public:
    SpacedText(const QString& text, double size, QFont::Weight weight, Role color, double lineSpacing,
               QWidget* parent = nullptr);

    void setPlainText(const QString& text);
    // Rich text as one paragraph whose lines stand lineSpacing points further apart than the font's.
    static QString spacedParagraph(const QString& html, const QFont& font, double lineSpacing);
    const QString& plainText() const { return m_plain; }

private:
    QString m_plain;
    double m_lineSpacing;
};

} // namespace DodiZavudiUI
