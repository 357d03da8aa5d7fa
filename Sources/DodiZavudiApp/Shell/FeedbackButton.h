#pragma once

#include "DodiZavudiUI/Dashboard/Style/DashboardButtonStyles.h"

#include <QWidget>

namespace DodiZavudiKit {
class FeedbackController;
}
namespace DodiZavudiUI {
class DashboardButton;
class DashboardText;
} // namespace DodiZavudiUI

namespace DodiZavudiApp {

// Starts the feedback mail from inside a window and shows its outcome: the hint beside the button
// when both fit the width, else below it, wrapped, with the button at the trailing edge. A new hint is
// announced to assistive technology.
class FeedbackButton : public QWidget {
    Q_OBJECT

public:
    static constexpr double spacing = 9.6;
    static constexpr double hintSize = 12.16;

    FeedbackButton(DodiZavudiKit::FeedbackController& controller, const QString& label,
                   DodiZavudiUI::OutlineButtonStyle::Kind kind, QWidget* parent = nullptr);

    // The side-by-side arrangement wins whenever it fits.
    static bool fitsSideBySide(int buttonWidth, int hintWidth, int available)
    {
        return buttonWidth + int(std::ceil(spacing)) + hintWidth <= available;
    }

    bool showsHint() const;
    bool sideBySide() const { return m_sideBySide; }

    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void follow();
    void arrange();
    int idealHintWidth() const;

    DodiZavudiKit::FeedbackController& m_controller;
    DodiZavudiUI::DashboardButton* m_button;
    DodiZavudiUI::DashboardText* m_hint;
    bool m_sideBySide = true;
};

} // namespace DodiZavudiApp
