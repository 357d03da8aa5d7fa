#pragma once

#include "DodiZavudiKit/App/Windows/AboutFit.h"

#include <QWidget>

#include <functional>
#include <memory>

namespace DodiZavudiKit {
class FeedbackController;
}

namespace DodiZavudiApp {

class AboutPage;
class AboutWindowBinding;
class CoreModel;

// The "about" window: 460 points wide, as tall as its content within the screen. Each new fit of
// its measured content goes to the binding, which places the window once the content is measured and
// afterwards keeps its top edge.
class AboutWindow : public QWidget {
    Q_OBJECT

public:
    AboutWindow(CoreModel& model, AboutWindowBinding& binding,
                std::unique_ptr<DodiZavudiKit::FeedbackController> feedback, QWidget* parent = nullptr);
    ~AboutWindow() override;

    DodiZavudiKit::AboutFit fit() const;
    // How often a new fit went to the binding.
    int fitsReported() const { return m_fitsReported; }
    static QString title(const CoreModel& model);

protected:
    void showEvent(QShowEvent* event) override;

private:
    void report();

    CoreModel& m_model;
    AboutWindowBinding& m_binding;
    std::unique_ptr<DodiZavudiKit::FeedbackController> m_feedback;
    AboutPage* m_page;
    qreal m_measured = 0;
    std::optional<DodiZavudiKit::AboutFit> m_reported;
    int m_fitsReported = 0;
};

} // namespace DodiZavudiApp
