#pragma once

#include <QComboBox>
#include <QPalette>

namespace BramwickUI {

// A native pop-up in the family colours of the scheme it draws in, its open list included; the app
// palette would keep it light on a dark page.
class FamilyPicker : public QComboBox {
    Q_OBJECT

public:
    explicit FamilyPicker(QWidget* parent = nullptr);

    // The family colours for the scheme the widget draws in.
    static QPalette familyPalette(const QWidget* widget);

    void showPopup() override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void followFamilyColours();
};

} // namespace BramwickUI
