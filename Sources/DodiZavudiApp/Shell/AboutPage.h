#pragma once

#include <QScrollArea>

namespace DodiZavudiKit {
class FeedbackController;
}

namespace DodiZavudiApp {

class AboutContent;
class CoreModel;

// The About window's scrolling page on the palette's background; reports the content's ideal height,
// so a window capped by the screen still scrolls to everything.
class AboutPage : public QScrollArea {
    Q_OBJECT

public:
    AboutPage(CoreModel& model, DodiZavudiKit::FeedbackController& feedback, QWidget* parent = nullptr);

Q_SIGNALS:
    void heightMeasured(int height);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    AboutContent* m_content;
};

} // namespace DodiZavudiApp
