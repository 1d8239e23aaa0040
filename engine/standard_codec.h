#pragma once
// The standard method codec: the wire format shared by every channel between runner and app.

#include <QByteArray>
#include <QList>
#include <QMetaType>
#include <QPair>
#include <QString>
#include <QVariant>
#include <optional>
#include <stdexcept>

namespace engine {

// A map whose keys may be any codec value (QVariantMap only allows strings).
// Decoded maps whose keys are all strings come back as QVariantMap instead.
struct EncodableMap {
    QList<QPair<QVariant, QVariant>> entries;
    bool operator==(const EncodableMap &other) const;
};

struct MethodCall {
    QString method;
    QVariant arguments;  // invalid QVariant = null
};

// Outcome of a method call as seen by the caller.
struct MethodResult {
    enum class Kind { Success, Error, NotImplemented };
    Kind kind = Kind::NotImplemented;
    QVariant value;  // Success
    QString errorCode;  // Error
    QString errorMessage;
    QVariant errorDetails;

    static MethodResult success(QVariant v = {}) { return {Kind::Success, std::move(v), {}, {}, {}}; }
    static MethodResult error(QString code, QString message = {}, QVariant details = {})
    {
        return {Kind::Error, {}, std::move(code), std::move(message), std::move(details)};
    }
    static MethodResult notImplemented() { return {}; }
    bool isSuccess() const { return kind == Kind::Success; }
};

class CodecError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Values: invalid QVariant (null), bool, int (int32), qlonglong (int64), double, QString,
// QByteArray, QVariantList, QVariantMap, EncodableMap.
class StandardCodec {
public:
    static QByteArray encodeValue(const QVariant &value);  // throws CodecError on unsupported types
    static QVariant decodeValue(const QByteArray &bytes);   // throws CodecError on malformed input

    static QByteArray encodeMethodCall(const MethodCall &call);
    static MethodCall decodeMethodCall(const QByteArray &bytes);

    static QByteArray encodeSuccessEnvelope(const QVariant &value);
    static QByteArray encodeErrorEnvelope(const QString &code, const QString &message,
                                          const QVariant &details);
    // An empty reply means "not implemented".
    static MethodResult decodeEnvelope(const QByteArray &bytes);
};

}  // namespace engine

Q_DECLARE_METATYPE(engine::EncodableMap)
