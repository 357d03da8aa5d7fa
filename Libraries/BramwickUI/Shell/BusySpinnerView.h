#pragma once

#include "BramwickUI/Shell/BusySpinner.h"

#include <QWidget>

#include <functional>
#include <optional>

namespace BramwickUI {

// The busy ring as a widget of its own: it turns while shown and draws the ring in its top-left
// square of the given side, in the colours it reads at paint time (so it follows the scheme).
class BusySpinnerView : public QWidget {
    Q_OBJECT

public:
    struct Colours {
        QColor arc;
        // None: the arc colour at the look's track opacity.
        std::optional<QColor> track;
    };
    using Paint = std::function<Colours(const QWidget*)>;

    BusySpinnerView(qreal side, BusySpinner::Look look, Paint colours, QWidget* parent = nullptr);

    const BusySpinner& spinner() const { return *m_spinner; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    qreal m_side;
    Paint m_colours;
    BusySpinner* m_spinner;
};

} // namespace BramwickUI
