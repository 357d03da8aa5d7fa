#pragma once

#include <QList>
#include <QWidget>

namespace BramwickUI {

// Shows the first of its candidates whose ideal width fits, else the last one; the others are hidden.
class ViewThatFits : public QWidget {
    Q_OBJECT

public:
    explicit ViewThatFits(QList<QWidget*> candidates, QWidget* parent = nullptr);

    // The candidate shown at a width.
    QWidget* candidateFor(int width) const;
    QWidget* shown() const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void arrange();

    QList<QWidget*> m_candidates;
};

} // namespace BramwickUI
