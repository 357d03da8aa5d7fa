#pragma once

#include <QWidget>

namespace DodiZavudiApp {

class CoreModel;

// Gives a window's content the user's window surface: the settings' surface once the core answered,
// before that the last run's. Follows every new settings snapshot.
class SurfaceChoiceRoot : public QWidget {
    Q_OBJECT

public:
    SurfaceChoiceRoot(CoreModel& model, QWidget* content, QWidget* parent = nullptr);

    // Puts another content in place of the current one, which is deleted.
    void setContent(QWidget* content);

private:
    void follow();
    void apply();

    CoreModel& m_model;
    QWidget* m_content = nullptr;
};

} // namespace DodiZavudiApp
