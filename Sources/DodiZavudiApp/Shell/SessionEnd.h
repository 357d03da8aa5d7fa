#pragma once

#include <QObject>

namespace DodiZavudiApp {

class AppDelegate;

// The desktop session's end reaches the application as a quit request; it goes through the delegate's
// shut-down, so the link server and the core stop first. A save request during the session (a
// checkpoint) is no reason to quit and is left alone.
class SessionEnd : public QObject {
    Q_OBJECT

public:
    explicit SessionEnd(AppDelegate& delegate, QObject* parent = nullptr);
    ~SessionEnd() override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    AppDelegate& m_delegate;
};

} // namespace DodiZavudiApp
