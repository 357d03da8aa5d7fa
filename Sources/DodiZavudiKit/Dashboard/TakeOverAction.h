#pragma once

#include <QCoro/QCoroTask>
#include <QObject>

#include <functional>

namespace DodiZavudiKit {

// The manual take-over of the writer role shown by banners; the link host installs the operation.
class TakeOverAction : public QObject {
    Q_OBJECT

public:
    using Perform = std::function<QCoro::Task<bool>()>;

    explicit TakeOverAction(QObject* parent = nullptr) : QObject(parent) {}

    const Perform& perform() const { return m_perform; }
    void setPerform(Perform perform) { m_perform = std::move(perform); }

    bool confirmationShown() const { return m_confirmationShown; }
    void setConfirmationShown(bool shown)
    {
        if (shown == m_confirmationShown)
            return;
        m_confirmationShown = shown;
        Q_EMIT confirmationShownChanged();
    }

Q_SIGNALS:
    void confirmationShownChanged();

private:
    Perform m_perform;
    bool m_confirmationShown = false;
};

} // namespace DodiZavudiKit
