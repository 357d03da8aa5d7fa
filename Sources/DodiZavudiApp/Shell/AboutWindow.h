#pragma once

#include "DodiZavudiKit/App/AboutFit.h"

#include <QWidget>

#include <functional>
#include <memory>

namespace DodiZavudiKit {
class FeedbackController;
}

namespace DodiZavudiApp {

class AboutPage;
class CoreModel;

// The "about" window: 460 points wide, as tall as its content within the screen. Placed once the
// content is measured, centred over the visible dashboard window or else on the screen; later
// changes of the content keep its top edge.
class AboutWindow : public QWidget {
    Q_OBJECT

public:
    using DashboardFinder = std::function<QWidget*()>;

    AboutWindow(CoreModel& model, std::unique_ptr<DodiZavudiKit::FeedbackController> feedback,
                DashboardFinder dashboard, QWidget* parent = nullptr);
    ~AboutWindow() override;

    const DodiZavudiKit::AboutFit& lastFit() const { return m_lastFit; }
    int placements() const { return m_placements; }
    AboutPage* page() const { return m_page; }
    static QString title(const CoreModel& model);

protected:
    void showEvent(QShowEvent* event) override;

private:
    void report(qreal measured);
    void place();
    qreal visibleHeight() const;

    CoreModel& m_model;
    std::unique_ptr<DodiZavudiKit::FeedbackController> m_feedback;
    DashboardFinder m_dashboard;
    AboutPage* m_page;
    qreal m_measured = 0;
    DodiZavudiKit::AboutFit m_lastFit{0, 900};
    bool m_placed = false;
    int m_placements = 0;
};

} // namespace DodiZavudiApp
