/*
 * Converts QVariant values to tagged little-endian bytes and back. A value is one tag byte
 * followed by its payload, and lists and maps nest by recursion. Writer and Reader mirror each
 * other, so a change to a tag, a size form or the padding must be made in both. The StandardCodec
 * functions create one of them per call and process values in a fixed sequence: method name then
 * arguments, or a kind byte then the result or the error's three fields. Unsupported values and
 * malformed bytes throw CodecError.
 */
#include "engine/standard_codec.h"

#include <QtEndian>
#include <cstring>
#include <limits>

namespace engine {

// Order counts: the same pairs listed in a different order compare unequal.
bool EncodableMap::operator==(const EncodableMap &other) const { return entries == other.entries; }

namespace {

// These numbers are the wire format, so changing one breaks every peer that still uses the old
// value. Reader throws on a number not listed here, such as 5.
enum Tag : quint8 {
    Null = 0,
    True = 1,
    False = 2,
    Int32 = 3,
    Int64 = 4,
    Float64 = 6,
    String = 7,
    Bytes = 8,
    List = 12,
    Map = 13,
};

// Deeply nested input must not exhaust the stack.
constexpr int kMaxDepth = 256;

class Writer {
public:
    QByteArray out;

    void byte(quint8 b) { out.append(char(b)); }
    // Writes a length in one, three or five bytes. 253 is the single byte 253; 300 becomes 254,
    // 44, 1; 70000 becomes 255, 112, 17, 1, 0. The first bytes 254 and 255 are markers, so those
    // two lengths use the three-byte form.
    void size(quint32 n)
    {
        if (n < 254) {
            byte(quint8(n));
        } else if (n <= 0xffff) {
            byte(254);
            raw(qToLittleEndian(quint16(n)));
        } else {
            byte(255);
            raw(qToLittleEndian(n));
        }
    }
    // Copies the bytes as they lie in memory, so callers must convert to little-endian first.
    template <typename T>
    void raw(T v) { out.append(reinterpret_cast<const char *>(&v), sizeof v); }
    // Pads with zeros counted from the start of the whole buffer, not of the value. Encoded values
    // therefore can't be spliced in at another offset: a double inside them could end up with the
    // wrong padding.
    void align(int a)
    {
        while (out.size() % a)
            byte(0);
    }

    void value(const QVariant &v, int depth)
    {
        // The outermost value has depth 0, so depth 256 is still written and 257 throws.
        if (depth > kMaxDepth)
            throw CodecError("value nested too deeply");
        if (!v.isValid() || v.typeId() == QMetaType::Nullptr) {
            byte(Null);
            return;
        }
        switch (v.typeId()) {
        case QMetaType::Bool:
            byte(v.toBool() ? True : False);
            return;
        // Narrow integers widen to 32 bits, so a short comes back from the decoder as an int.
        case QMetaType::Int:
        case QMetaType::Short:
        case QMetaType::UShort:
        case QMetaType::Char:
        case QMetaType::SChar:
        case QMetaType::UChar:
            byte(Int32);
            raw(qToLittleEndian(qint32(v.toInt())));
            return;
        // Unsigned int goes out as 64 bits because a value such as 3000000000 doesn't fit a signed
        // 32-bit integer.
        case QMetaType::UInt:
        case QMetaType::Long:
        case QMetaType::LongLong:
        case QMetaType::ULong:
        case QMetaType::ULongLong: {
            if (v.typeId() == QMetaType::ULongLong && v.toULongLong() > quint64(std::numeric_limits<qint64>::max()))
                throw CodecError("unsigned value out of range");
            byte(Int64);
            raw(qToLittleEndian(qint64(v.toLongLong())));
            return;
        }
        case QMetaType::Double:
        case QMetaType::Float: {
            byte(Float64);
            // The padding sits between tag and number. In a success envelope the kind is byte 0
            // and the tag byte 1, so six zeros follow and the number starts at byte 8.
            align(8);
            double d = v.toDouble();
            quint64 bits;
            std::memcpy(&bits, &d, sizeof d);
            raw(qToLittleEndian(bits));
            return;
        }
        case QMetaType::QString: {
            const QByteArray utf8 = v.toString().toUtf8();
            byte(String);
            size(quint32(utf8.size()));
            out.append(utf8);
            return;
        }
        case QMetaType::QByteArray: {
            const QByteArray b = v.toByteArray();
            byte(Bytes);
            size(quint32(b.size()));
            out.append(b);
            return;
        }
        case QMetaType::QVariantList:
        case QMetaType::QStringList: {
            const QVariantList list = v.toList();
            byte(List);
            size(quint32(list.size()));
            for (const QVariant &item : list)
                value(item, depth + 1);
            return;
        }
        case QMetaType::QVariantMap: {
            const QVariantMap map = v.toMap();
            byte(Map);
            size(quint32(map.size()));
            for (auto it = map.cbegin(); it != map.cend(); ++it) {
                // Keys are written as full values with their own tag, which lets one map format
                // serve string and non-string keys.
                value(it.key(), depth + 1);
                value(it.value(), depth + 1);
            }
            return;
        }
        // QHash has no fixed iteration order, so equal hashes may encode to different bytes.
        case QMetaType::QVariantHash: {
            const QVariantHash map = v.toHash();
            byte(Map);
            size(quint32(map.size()));
            for (auto it = map.cbegin(); it != map.cend(); ++it) {
                value(it.key(), depth + 1);
                value(it.value(), depth + 1);
            }
            return;
        }
        default:
            break;
        }
        // A custom type has no constant id to use as a case label, so it is matched after the
        // switch.
        if (v.canConvert<EncodableMap>() && v.metaType() == QMetaType::fromType<EncodableMap>()) {
            const EncodableMap map = v.value<EncodableMap>();
            byte(Map);
            size(quint32(map.entries.size()));
            for (const auto &[k, val] : map.entries) {
                value(k, depth + 1);
                value(val, depth + 1);
            }
            return;
        }
        throw CodecError(QStringLiteral("unsupported value type %1").arg(QString::fromLatin1(v.typeName())).toStdString());
    }
};

// Reads forward through a byte array it only references, so the array must outlive the Reader.
// Reads check the remaining length through need() before touching data, and a short message
// throws.
class Reader {
public:
    explicit Reader(const QByteArray &bytes) : m_data(bytes) {}

    bool atEnd() const { return m_pos == m_data.size(); }

    quint8 byte()
    {
        need(1);
        return quint8(m_data[m_pos++]);
    }
    template <typename T>
    T raw()
    {
        need(sizeof(T));
        T v;
        std::memcpy(&v, m_data.constData() + m_pos, sizeof v);
        m_pos += sizeof(T);
        return qFromLittleEndian(v);
    }
    // Reverses Writer::size, but also accepts a longer form than necessary: 254, 5, 0 reads as 5.
    quint32 size()
    {
        const quint8 b = byte();
        if (b < 254)
            return b;
        if (b == 254)
            return raw<quint16>();
        return raw<quint32>();
    }
    void align(int a)
    {
        // At position 2 with a = 8 this skips 6 bytes; at position 8 the outer remainder turns 8
        // into 0. The skipped bytes aren't checked to be zero.
        const qsizetype pad = (a - m_pos % a) % a;
        need(pad);
        m_pos += pad;
    }
    QByteArray bytes(quint32 n)
    {
        need(n);
        QByteArray b = m_data.mid(m_pos, n);
        m_pos += n;
        return b;
    }

    QVariant value(int depth)
    {
        if (depth > kMaxDepth)
            throw CodecError("value nested too deeply");
        const quint8 tag = byte();
        switch (tag) {
        case Null:
            return {};
        case True:
            return true;
        case False:
            return false;
        case Int32:
            return int(raw<qint32>());
        case Int64:
            return qlonglong(raw<qint64>());
        case Float64: {
            align(8);
            const quint64 bits = raw<quint64>();
            double d;
            std::memcpy(&d, &bits, sizeof d);
            return d;
        }
        case String: {
            const QByteArray utf8 = bytes(size());
            // Invalid UTF-8 doesn't throw; Qt puts replacement characters in its place.
            return QString::fromUtf8(utf8);
        }
        case Bytes:
            return bytes(size());
        case List: {
            const quint32 n = size();
            // Each element takes at least one byte: refuse counts the input cannot hold.
            need(n);
            QVariantList list;
            list.reserve(n);
            for (quint32 i = 0; i < n; ++i)
                list.append(value(depth + 1));
            return list;
        }
        case Map: {
            const quint32 n = size();
            // A key and a value take at least one byte each. The count is widened before doubling
            // so that a large one doesn't wrap in 32 bits.
            need(qsizetype(n) * 2);
            EncodableMap map;
            bool allStrings = true;
            for (quint32 i = 0; i < n; ++i) {
                // Key and value are read in separate statements because their order in the message
                // must be kept.
                QVariant k = value(depth + 1);
                QVariant v = value(depth + 1);
                allStrings = allStrings && k.typeId() == QMetaType::QString;
                map.entries.append({std::move(k), std::move(v)});
            }
            // An empty map also passes this test and comes back as an empty QVariantMap.
            if (allStrings) {
                QVariantMap out;
                for (const auto &[k, v] : map.entries)
                    out.insert(k.toString(), v);
                // Inserting a repeated key replaces the earlier value. Two entries both keyed "a"
                // leave one in out, the sizes differ, and the EncodableMap with both entries is
                // returned instead.
                if (out.size() == map.entries.size())
                    return out;
            }
            return QVariant::fromValue(map);
        }
        default:
            throw CodecError("unknown type tag " + std::to_string(tag));
        }
    }

private:
    void need(qsizetype n) const
    {
        // Comparing with the bytes left, rather than adding n to the position, avoids overflow for
        // large n.
        if (n < 0 || n > m_data.size() - m_pos)
            throw CodecError("message truncated");
    }

    const QByteArray &m_data;
    qsizetype m_pos = 0;
};

}  // namespace

QByteArray StandardCodec::encodeValue(const QVariant &value)
{
    Writer w;
    w.value(value, 0);
    return w.out;
}

QVariant StandardCodec::decodeValue(const QByteArray &bytes)
{
    Reader r(bytes);
    QVariant v = r.value(0);
    // The value must fill the input exactly; leftover bytes make the whole message malformed.
    if (!r.atEnd())
        throw CodecError("trailing bytes after value");
    return v;
}

QByteArray StandardCodec::encodeMethodCall(const MethodCall &call)
{
    Writer w;
    w.value(call.method, 0);
    w.value(call.arguments, 0);
    return w.out;
}

MethodCall StandardCodec::decodeMethodCall(const QByteArray &bytes)
{
    Reader r(bytes);
    const QVariant name = r.value(0);
    if (name.typeId() != QMetaType::QString)
        throw CodecError("method name is not a string");
    // The arguments are read after the name, as encodeMethodCall wrote them. A call without
    // arguments still carries a null tag, so a message ending after the name throws.
    MethodCall call{name.toString(), r.value(0)};
    if (!r.atEnd())
        throw CodecError("trailing bytes after method call");
    return call;
}

QByteArray StandardCodec::encodeSuccessEnvelope(const QVariant &value)
{
    Writer w;
    // Even a null result gives two bytes, 0 and the null tag, so a success is never mistaken for
    // the empty reply.
    w.byte(0);
    w.value(value, 0);
    return w.out;
}

QByteArray StandardCodec::encodeErrorEnvelope(const QString &code, const QString &message,
                                              const QVariant &details)
{
    Writer w;
    w.byte(1);
    w.value(code, 0);
    // A null QString inside a QVariant would still count as a valid string and be sent as an empty
    // one. Sending null instead lets decodeEnvelope return a null message again.
    w.value(message.isNull() ? QVariant() : QVariant(message), 0);
    w.value(details, 0);
    return w.out;
}

MethodResult StandardCodec::decodeEnvelope(const QByteArray &bytes)
{
    if (bytes.isEmpty())
        return MethodResult::notImplemented();
    Reader r(bytes);
    const quint8 kind = r.byte();
    MethodResult result;
    if (kind == 0) {
        result = MethodResult::success(r.value(0));
    } else if (kind == 1) {
        // All three fields are read before any type check, in the order they were written.
        const QVariant code = r.value(0);
        const QVariant message = r.value(0);
        const QVariant details = r.value(0);
        if (code.typeId() != QMetaType::QString)
            throw CodecError("error code is not a string");
        if (message.isValid() && message.typeId() != QMetaType::QString)
            throw CodecError("error message is not a string");
        result = MethodResult::error(code.toString(), message.toString(), details);
    } else {
        throw CodecError("unknown envelope kind");
    }
    if (!r.atEnd())
        throw CodecError("trailing bytes after envelope");
    return result;
}

}  // namespace engine
