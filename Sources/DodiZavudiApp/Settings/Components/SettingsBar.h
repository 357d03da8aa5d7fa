#pragma once

#include "BramwickUICore/Colour/DynamicColor.h"

#include <QWidget>

class QHBoxLayout;

namespace DodiZavudiApp {

// The shape both status bars of a settings page share: a row spaced 8 points, padded 20 by 10, on
// the bar's colour at 12 % across the full width.
class SettingsBar : public QWidget {
    Q_OBJECT

public:
    explicit SettingsBar(QWidget* parent = nullptr);

    const BramwickUICore::DynamicColor& colour() const { return m_colour; }
    QColor background() const;

protected:
    QHBoxLayout* row() const { return m_row; }
    void setColour(const BramwickUICore::DynamicColor& colour);
    void paintEvent(QPaintEvent* event) override;

private:
    QHBoxLayout* m_row;
    BramwickUICore::DynamicColor m_colour;
};

} // namespace DodiZavudiApp
