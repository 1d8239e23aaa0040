#pragma once
// The one search text that every search field of the shell mirrors.

#include <QObject>
#include <QString>

class SearchController : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;

    const QString &text() const { return m_text; }
    // Equal text does nothing.
    void setText(const QString &text);
    void clear() { setText(QString()); }

signals:
    void textChanged(const QString &text);

private:
    QString m_text;
};
