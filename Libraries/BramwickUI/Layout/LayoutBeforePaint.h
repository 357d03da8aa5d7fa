#pragma once

#include <QObject>

class QWidget;

namespace BramwickUI {

// Lays a window out before each paint of it (see settlePendingLayouts): a row that appears above a
// long content would otherwise paint the content once where it was, once squeezed into the old height
// and once where it comes to rest.
class LayoutBeforePaint : public QObject {
    Q_OBJECT

public:
    // One per window, owned by it; a second call does nothing.
    static void install(QWidget* window);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    explicit LayoutBeforePaint(QWidget* window);
};

} // namespace BramwickUI
