#pragma once

#include "BramwickUI/Family/FamilyOrbitSource.h"

#include <QImage>
#include <QPointer>
#include <QWidget>

namespace BramwickUI {

class FamilyOrbit;
class FamilyOrbitRunner;

// The orbit over a window's content, on a blurred picture of that content: a click on the backdrop
// closes it, a planet or the portrait picks and closes. While open it takes the window's wheel and
// keys: Escape closes, letters go nowhere, shortcuts with Ctrl still reach the window.
class FamilyOrbitOverlay : public QWidget {
    Q_OBJECT

public:
    FamilyOrbitOverlay(FamilyOrbitSource& source, const QString& ownName, QWidget* window);
    ~FamilyOrbitOverlay() override;

    FamilyOrbit* orbit() const { return m_orbit; }
    // The window's picture, blurred; until it arrives the surface tint stands in.
    void setBackdrop(const QImage& blurred);
    bool hasBackdrop() const { return !m_backdrop.isNull(); }
    // Collapses the orbit and goes away once it has.
    void dismiss();
    bool isDismissing() const { return m_dismissing; }

    static QImage blurred(const QImage& picture);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QPointer<FamilyOrbitSource> m_source;
    FamilyOrbit* m_orbit;
    FamilyOrbitRunner* m_runner;
    QImage m_backdrop;
    bool m_dismissing = false;
};

} // namespace BramwickUI
