#pragma once

#include "BramwickTokens/TokenColor.h"
#include "BramwickUI/KitAccessible.h"

#include <QWidget>

namespace BramwickUI {

// A short plain-text note in the 11 point system font, in a token's colour, wrapping onto as many
// lines as it needs and never cut off.
class FamilyNote : public QWidget, public KitAccessible {
    Q_OBJECT

public:
    FamilyNote(const QString& text, const BramwickTokens::TokenColor& token, QWidget* parent = nullptr);

    const QString& text() const { return m_text; }
    void setText(const QString& text);
    QColor colour() const;

    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;
    QAccessible::Role accessibleRole() const override { return QAccessible::StaticText; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString m_text;
    BramwickTokens::TokenColor m_token;
};

} // namespace BramwickUI
