#pragma once

#include "DodiZavudiApp/Onboarding/OnboardingMotion.h"
#include "DodiZavudiApp/Onboarding/OnboardingTexts.h"
#include "DodiZavudiKit/Onboarding/OnboardingFlow.h"

#include "BramwickUI/Motion/Spring.h"
#include "BramwickUI/Motion/SymbolCrossFade.h"

#include <QPointer>
#include <QWidget>

#include <array>
#include <memory>

namespace DodiZavudiApp {

// Three chips, one per source: which one the user is on, which are ready, which were skipped. Follows
// the flow's page, readiness and skipped set; a change made inside an animation blends the chips from
// their old look to the new one.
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

    OnboardingChips(const OnboardingTexts& t, DodiZavudiKit::OnboardingFlow& flow,
                    const OnboardingTransaction& transaction, BramwickUI::AnimationClock& clock,
                    QWidget* parent = nullptr);

    static Look look(DodiZavudiKit::OnboardingSource source, bool ready, bool current, bool skipped);
    // The look the flow asks for now.
    Look look(DodiZavudiKit::OnboardingSource source) const;
    // The look drawn now, on its way to the one asked for while a blend runs.
    Look shownLook(DodiZavudiKit::OnboardingSource source) const;

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void follow();
    QList<QRectF> chipRects() const;

    QPointer<DodiZavudiKit::OnboardingFlow> m_flow;
    const OnboardingTransaction& m_transaction;
    std::array<QString, 3> m_labels;
    std::array<std::unique_ptr<BramwickUI::SymbolCrossFade>, 3> m_symbols;
    std::array<Look, 3> m_from;
    std::array<Look, 3> m_to;
    BramwickUI::Spring m_blend;
};

} // namespace DodiZavudiApp
