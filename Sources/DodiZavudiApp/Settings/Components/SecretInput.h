#pragma once

#include <QWidget>

class QLabel;
class QLineEdit;

namespace DodiZavudiApp {

// A masked field for a secret. A stored secret is never shown: only its presence is known, and the
// empty field's prompt is then eight bullets instead of the placeholder.
class SecretInput : public QWidget {
    Q_OBJECT

public:
    static inline const QString storedPrompt = QString(8, QChar(0x2022));

    SecretInput(const QString& label, bool isSet, const QString& placeholder, QWidget* parent = nullptr);

    QString value() const;
    void setValue(const QString& value);
    QString prompt() const;
    QLineEdit* field() const { return m_field; }
    // For pages whose stored state changes while they are shown; what is typed stays.
    void setState(const QString& label, bool isSet, const QString& placeholder);

Q_SIGNALS:
    // The user typed.
    void valueChanged(const QString& value);

private:
    QLineEdit* m_field;
    QLabel* m_label;
};

} // namespace DodiZavudiApp
