#pragma once

#include "BramwickTokens/TokenColor.h"

#include <QWidget>

#include <optional>

namespace BramwickUI {

// The root a family window puts around its content: the family surface behind it, the window size and
// the kit's coordinate space for everything inside, and the window's scheme forced when one is given.
// Its accessor styles the hosting window once it is in one.
class FamilyWindowRoot : public QWidget {
    Q_OBJECT

public:
    explicit FamilyWindowRoot(QWidget* content, std::optional<BramwickTokens::ColorScheme> scheme = std::nullopt,
                              QWidget* parent = nullptr);

    std::optional<BramwickTokens::ColorScheme> scheme() const { return m_scheme; }
    void setScheme(std::optional<BramwickTokens::ColorScheme> scheme);

    QSize sizeHint() const override { return m_content->sizeHint(); }
    QSize minimumSizeHint() const override { return m_content->minimumSizeHint(); }

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    QWidget* m_content;
    std::optional<BramwickTokens::ColorScheme> m_scheme;
};

// The family chrome of the window around a widget. The desktop keeps its own title bar and
// decorations (there is no transparent one to ask for); what can be styled is the window's background
// in the surface colour. Each setting is written only when it differs, so a styled window is left alone.
namespace FamilyWindowAccessor {

// Nothing happens while the widget's top level has no native window yet. Returns how many settings
// it wrote.
int apply(QWidget* widget);
// Styles the window on the next turn, when a widget just created has its window.
void applyLater(QWidget* widget);

} // namespace FamilyWindowAccessor
} // namespace BramwickUI
