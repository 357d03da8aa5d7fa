#pragma once

#include "DodiZavudiApp/Onboarding/OnboardingTexts.h"

#include "BramwickUI/Motion/Spring.h"

#include <QStringList>
#include <QWidget>

#include <memory>
#include <vector>

namespace DodiZavudiApp {

class OnboardingAccentButton;

// The first page: a title and four feature rows over a soft veil, revealed step by step, then the
// continue button. Hidden elements keep their places, so nothing moves while the page fills.
class OnboardingWelcome : public QWidget {
    Q_OBJECT

public:
    static const QStringList& symbols();
    static constexpr int rowCount = 4;

    OnboardingWelcome(OnboardingTexts t, std::function<void()> onContinue, QWidget* parent = nullptr);

    int rowsShown() const { return m_rowsShown; }
    // Each newly visible element fades in while rising 10 points into place.
    void setRowsShown(int steps);
    // Reloads the texts.
    void refresh();

    // Element 0 is the title, 1 to 4 the rows, 5 the continue button.
    static bool elementShown(int element, int rowsShown);
    qreal elementOpacity(int element) const;
    // The rows' places on the page, for tests: the title's rectangle first.
    QList<QRectF> elementRects() const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    struct Row {
        QString title;
        QString text;
    };
    void layoutContinue();

    OnboardingTexts m_t;
    QString m_title;
    QList<Row> m_rows;
    int m_rowsShown = 0;
    std::vector<std::unique_ptr<BramwickUI::Spring>> m_reveal;
    OnboardingAccentButton* m_continue;
};

} // namespace DodiZavudiApp
