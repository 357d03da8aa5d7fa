#pragma once

#include <QWidget>

#include <optional>

namespace DodiZavudiUI {

// The position along a route as a slider of thousandths: a track with a thumb that never leaves it,
// dragged anywhere on the control or stepped with the arrow, page and home/end keys. Assistive
// technology reads its name and the spoken position (else its number) and adjusts it by 50.
class RouteSlider : public QWidget {
    Q_OBJECT

public:
    static constexpr qint64 maximum = 1000;
    static constexpr qint64 accessibleStep = 50;
    static constexpr qint64 pageStep = 100;
    static constexpr double trackHeight = 4;
    static constexpr double borderOpacity = 0.18;
    static constexpr qreal borderWidth = 1;
    static constexpr qreal idealWidth = 200;

    explicit RouteSlider(QWidget* parent = nullptr);

    // The ratio shown, 0 to 1; setting it does not report it.
    void setRatio(double ratio);
    double ratio() const { return m_ratio; }
    qint64 value() const;

    void setName(const QString& name);
    void setSpoken(std::optional<QString> spoken);
    // What is read aloud as the value: the spoken position, else the number.
    QString valueText() const;

    // Moves by n thousandths within 0 to 1000, reporting a change.
    void step(qint64 n);
    // The thumb's centre from the control's left edge.
    double thumbCentre() const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

Q_SIGNALS:
    // The user moved the position.
    void ratioChanged(double ratio);

protected:
    void paintEvent(QPaintEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    void take(double ratio);
    void followPointer(QPointF at);

    double m_ratio = 0;
    std::optional<QString> m_spoken;
};

} // namespace DodiZavudiUI
