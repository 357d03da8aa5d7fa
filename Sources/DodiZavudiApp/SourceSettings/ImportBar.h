#pragma once

#include <QProgressBar>

namespace DodiZavudiApp {

// The import's progress bar in the family colours of the scheme it draws in: the accent on the card's
// second tone. Without a total it is the moving bar.
class ImportBar : public QProgressBar {
    Q_OBJECT

public:
    explicit ImportBar(QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;
};

} // namespace DodiZavudiApp
