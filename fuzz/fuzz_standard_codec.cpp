// The standard method codec's decoder, which reads every message between runner and app: bytes
// either fail with CodecError or decode to a value whose encoding decodes to the same encoding.
#include "engine/standard_codec.h"
#include "fuzz_support.h"

namespace {

QString hex(const QByteArray &b) { return QString::fromLatin1(b.toHex()); }

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray input = larkfuzz::bytes(data, size);
    // Each decoder has its own try block, so input that one rejects with CodecError still reaches
    // the next; an exception of another type is not caught here and ends the run.
    try {
        const QVariant value = engine::StandardCodec::decodeValue(input);
        const QByteArray encoded = engine::StandardCodec::encodeValue(value);
        const QByteArray again = engine::StandardCodec::encodeValue(engine::StandardCodec::decodeValue(encoded));
        // The first encoding is the reference, not the input, so bytes that decode but differ from
        // the encoder's own form still pass.
        FUZZ_CHECK(again == encoded, hex(input));
    } catch (const engine::CodecError &) {
    }
    try {
        const engine::MethodCall call = engine::StandardCodec::decodeMethodCall(input);
        const QByteArray encoded = engine::StandardCodec::encodeMethodCall(call);
        const engine::MethodCall back = engine::StandardCodec::decodeMethodCall(encoded);
        // The name is compared directly; the arguments are compared only through the encoded bytes
        // below.
        FUZZ_CHECK(back.method == call.method, hex(input));
        FUZZ_CHECK(engine::StandardCodec::encodeMethodCall(back) == encoded, hex(input));
    } catch (const engine::CodecError &) {
    }
    try {
        const engine::MethodResult result = engine::StandardCodec::decodeEnvelope(input);
        // Nothing is compared for envelopes: the encoders run on whatever was decoded and their
        // bytes are dropped, so only a crash or a foreign exception counts. A result of neither
        // kind is not encoded.
        if (result.kind == engine::MethodResult::Kind::Error)
            engine::StandardCodec::encodeErrorEnvelope(result.errorCode, result.errorMessage, result.errorDetails);
        else if (result.kind == engine::MethodResult::Kind::Success)
            engine::StandardCodec::encodeSuccessEnvelope(result.value);
    } catch (const engine::CodecError &) {
    }
    return 0;
}
