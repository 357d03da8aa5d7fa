#pragma once

#include "DodiZavudiApp/Onboarding/OnboardingTexts.h"
#include "DodiZavudiKit/Onboarding/OnboardingFlow.h"

#include "BramwickUI/Motion/SymbolCrossFade.h"

#include <QPointer>
#include <QWidget>

#include <array>
#include <memory>

namespace DodiZavudiApp {

// Three chips, one per source: which one the user is on, which are ready, which were skipped. Follows
// the flow's page, readiness and skipped set.
class OnboardingChips : public QWidget {
    Q_OBJECT

public:
    struct Look {
        QString symbol;
        QColor content;
        QColor fill;
        QColor border; // transparent for none
        qreal opacity = 1;
    };

    OnboardingChips(const OnboardingTexts& t, DodiZavudiKit::OnboardingFlow& flow, QWidget* parent = nullptr);

    static Look look(DodiZavudiKit::OnboardingSource source, bool ready, bool current, bool skipped);
    Look look(DodiZavudiKit::OnboardingSource source) const;

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void follow();
    QList<QRectF> chipRects() const;

    QPointer<DodiZavudiKit::OnboardingFlow> m_flow;
    std::array<QString, 3> m_labels;
    std::array<std::unique_ptr<BramwickUI::SymbolCrossFade>, 3> m_symbols;
};

} // namespace DodiZavudiApp
