#pragma once
// Turns a byte stream into text lines: UTF-8 with malformed bytes replaced, split at \n, \r\n or \r.

#include <QByteArray>
#include <QString>
#include <QStringList>

class LineSplitter {
public:
    // The lines completed by this chunk. A UTF-8 sequence or a "\r\n" cut by the chunk boundary is
    // carried over to the next chunk.
    QStringList feed(const QByteArray &chunk);
    // At the end of the stream: the unterminated last line, if any.
    QStringList finish();

private:
    void take(const QString &text, QStringList &out);

    QByteArray pendingBytes_; // an incomplete UTF-8 sequence at the end of the last chunk
    QString current_;
    bool afterCr_ = false; // the last character was "\r": a "\n" right after it ends nothing
};
