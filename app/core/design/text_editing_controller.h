#pragma once
// The text of an input field, owned by the screen that reads it; fields bound to it mirror it both ways.

#include <QObject>
#include <QString>

class TextEditingController : public QObject {
    Q_OBJECT
public:
    explicit TextEditingController(QString text = {}, QObject *parent = nullptr);

    QString text() const { return m_text; }
    // Equal text: no signal.
    void setText(const QString &text);

signals:
    void textChanged(const QString &text);

private:
    QString m_text;
};
