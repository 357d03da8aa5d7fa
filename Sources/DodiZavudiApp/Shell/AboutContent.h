#pragma once

#include <QWidget>

#include <memory>

class QVBoxLayout;

namespace DodiZavudiKit {
class FeedbackController;
}

namespace DodiZavudiApp {

class CoreModel;
class FeedbackButton;

// What the About window shows, 460 points wide at its full ideal height: the product's name, the
// disclaimer and three paragraphs from the core's texts, the product mark, and the feedback button.
class AboutContent : public QWidget {
    Q_OBJECT

public:
    static constexpr int inset = 28;
    static inline const QStringList paragraphKeys{
        QStringLiteral("health.about.1"), QStringLiteral("health.about.2"), QStringLiteral("health.about.3")};

    AboutContent(CoreModel& model, DodiZavudiKit::FeedbackController& feedback, QWidget* parent = nullptr);

    static const QString& appName();
    // The texts shown under the title, in order; none before the core's texts are loaded.
    QStringList texts() const;
    int idealHeight() const;

Q_SIGNALS:
    void heightChanged(int height);

protected:
    bool event(QEvent* event) override;

private:
    void fillTexts();
    void measure();

    CoreModel& m_model;
    QVBoxLayout* m_texts;
    FeedbackButton* m_button;
    int m_reported = -1;
};

} // namespace DodiZavudiApp
