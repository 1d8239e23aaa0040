/*
 * Checks StandardCodec both ways: values must survive encoding and decoding with their type
 * intact, and malformed bytes must end in a CodecError. The _data slots fill the tables and the
 * slot of the same name runs once per row. The last test takes method calls and result envelopes
 * through the same round trip.
 */
#include "support/test_main.h"
#include "engine/standard_codec.h"

#include <QtTest>
#include <limits>

using engine::CodecError;
using engine::EncodableMap;
using engine::StandardCodec;

class TestStandardCodec : public QObject {
    Q_OBJECT
private slots:
    void roundTrip_data();
    void roundTrip();
    void malformed_data();
    void malformed();
    void methodCallAndEnvelopes();
};

void TestStandardCodec::roundTrip_data()
{
    QTest::addColumn<QVariant>("value");
    QTest::newRow("null") << QVariant();
    QTest::newRow("true") << QVariant(true);
    QTest::newRow("false") << QVariant(false);
    QTest::newRow("int32 min") << QVariant(std::numeric_limits<int>::min());
    QTest::newRow("int32 max") << QVariant(std::numeric_limits<int>::max());
    QTest::newRow("int64 min") << QVariant(qlonglong(std::numeric_limits<qint64>::min()));
    QTest::newRow("int64 max") << QVariant(qlonglong(std::numeric_limits<qint64>::max()));
    QTest::newRow("double") << QVariant(-1234.5e-7);
    QTest::newRow("empty string") << QVariant(QString(""));
    QTest::newRow("non-ascii") << QVariant(QStringLiteral("Tiếng Việt · 日本語 · 🚀"));
    // 70000 characters do not fit a 16-bit length, so the size has to be written in a wider form.
    QTest::newRow("long string") << QVariant(QString(70000, QChar('x')));
    // The explicit length is needed because the bytes begin with a NUL, at which a plain C string
    // would end.
    QTest::newRow("bytes") << QVariant(QByteArray("\x00\x01\xff", 3));
    QTest::newRow("empty list") << QVariant(QVariantList{});
    QTest::newRow("nested") << QVariant(QVariantList{1, QVariantMap{{"a", QVariantList{2.5, QString("b")}}}, QVariant()});
    EncodableMap anyKeys;
    // QVariantMap has string keys only, so int, bool and null keys need EncodableMap.
    anyKeys.entries = {{QVariant(1), QVariant("one")}, {QVariant(true), QVariantList{}}, {QVariant(), QVariant(2.0)}};
    QTest::newRow("map with non-string keys") << QVariant::fromValue(anyKeys);
}

void TestStandardCodec::roundTrip()
{
    QFETCH(QVariant, value);
    const QVariant decoded = StandardCodec::decodeValue(StandardCodec::encodeValue(value));
    // Compared apart from the value, since QVariant's == converts between number types: an int 1
    // equals a qlonglong 1, and a changed type would go unseen.
    QCOMPARE(decoded.typeId(), value.typeId());
    QCOMPARE(decoded, value);
}

void TestStandardCodec::malformed_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::newRow("empty") << QByteArray();
    QTest::newRow("unknown tag") << QByteArray("\x63", 1);
    QTest::newRow("truncated int32") << QByteArray("\x03\x01\x02", 3);
    QTest::newRow("truncated double") << QByteArray("\x06\x00\x00\x00\x00\x00\x00\x00\x01", 9);
    // The literal is split because a hex escape takes every hex digit after it: joined, "a" and
    // "b" would become part of the escape.
    QTest::newRow("string longer than data") << QByteArray("\x07\x05" "ab", 4);
    QTest::newRow("huge 32-bit size") << QByteArray("\x07\xff\xff\xff\xff\x7f" "a", 7);
    QTest::newRow("list count beyond data") << QByteArray("\x0c\xfe\xff\xff\x00", 5);
    QTest::newRow("map missing value") << QByteArray("\x0d\x01\x07\x01k", 5);
    QTest::newRow("trailing bytes") << QByteArray("\x00\x00", 2);
    // The nesting has to be refused with an exception; a decoder that simply recursed once per
    // level could run out of stack.
    QTest::newRow("deep nesting") << QByteArray(100000, '\x0c') + QByteArray(1, '\x01');
}

void TestStandardCodec::malformed()
{
    QFETCH(QByteArray, bytes);
    QVERIFY_THROWS_EXCEPTION(CodecError, StandardCodec::decodeValue(bytes));
    // The same bytes go to the method call decoder, which must refuse them too.
    QVERIFY_THROWS_EXCEPTION(CodecError, StandardCodec::decodeMethodCall(bytes));
}

void TestStandardCodec::methodCallAndEnvelopes()
{
    const auto call = StandardCodec::decodeMethodCall(
        StandardCodec::encodeMethodCall({"setDragArea", true}));
    QCOMPARE(call.method, QString("setDragArea"));
    QCOMPARE(call.arguments, QVariant(true));

    const auto ok = StandardCodec::decodeEnvelope(StandardCodec::encodeSuccessEnvelope(QVariantList{1, 2}));
    QVERIFY(ok.isSuccess());
    QCOMPARE(ok.value, QVariant(QVariantList{1, 2}));

    const auto err = StandardCodec::decodeEnvelope(
        StandardCodec::encodeErrorEnvelope("bad", "Bad thing", QVariantMap{{"k", 1}}));
    QCOMPARE(err.kind, engine::MethodResult::Kind::Error);
    QCOMPARE(err.errorCode, QString("bad"));
    QCOMPARE(err.errorMessage, QString("Bad thing"));
    QCOMPARE(err.errorDetails, QVariant(QVariantMap{{"k", 1}}));

    // An empty reply stands for "not implemented"; it is a valid answer, not a malformed envelope.
    QCOMPARE(StandardCodec::decodeEnvelope({}).kind, engine::MethodResult::Kind::NotImplemented);
    QVERIFY_THROWS_EXCEPTION(CodecError, StandardCodec::decodeEnvelope(QByteArray("\x02", 1)));
    // A lone integer is a well-formed value but not a method call, so well-formed bytes alone are
    // not enough.
    QVERIFY_THROWS_EXCEPTION(CodecError, StandardCodec::decodeMethodCall(StandardCodec::encodeValue(5)));
}

LARK_TEST_GUILESS_MAIN(TestStandardCodec)
#include "tst_standard_codec.moc"
