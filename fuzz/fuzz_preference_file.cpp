// The preference file and its channel. A file of any content loads (or is moved aside) and what
// loaded saves and loads back equal. Any message on the channel gets a well-formed answer, and
// what the store then reports equals what a fresh start reads from the file.
#include "engine/binary_messenger.h"
#include "engine/standard_codec.h"
#include "fuzz_support.h"
#include "plugins/native/preference_file.h"
#include "plugins/native/preference_store_native.h"
#include "plugins/plugin_channels.h"

#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QJsonDocument>
#include <QTemporaryDir>

namespace {

QtMessageHandler g_previous = nullptr;

// Every unreadable file is reported with a warning; thousands of them say nothing new.
void quiet(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    if (type != QtWarningMsg || !message.startsWith(QLatin1String("Preference file")))
        g_previous(type, context, message);
}

// One message on the preference channel, answered: its reply bytes (empty: not implemented).
QByteArray send(engine::BinaryMessenger &messenger, const QByteArray &message)
{
    QByteArray answer;
    bool done = false;
    messenger.send(plugins::channels::preferences, message, [&](std::optional<QByteArray> reply) {
        answer = reply.value_or(QByteArray());
        done = true;
    });
    while (!done)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    return answer;
}

QVariant snapshot(engine::BinaryMessenger &messenger)
{
    const QByteArray reply = send(messenger, engine::StandardCodec::encodeMethodCall({QStringLiteral("getAll"), {}}));
    const engine::MethodResult result = engine::StandardCodec::decodeEnvelope(reply);
    FUZZ_CHECK(result.isSuccess(), QString::fromLatin1(reply.toHex()));
    // The tags that name the large texts differ from one start to the next; the values may not.
    return result.value.toMap().value(QStringLiteral("values"));
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    larkfuzz::app();
    g_previous = qInstallMessageHandler(quiet);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    larkfuzz::app();
    static QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("preferences.json"));
    for (const QString &name : QDir(dir.path()).entryList(QDir::Files))
        QFile::remove(dir.filePath(name));
    const QByteArray input = larkfuzz::bytes(data, size);
    // The first byte picks the file or the channel; the rest is the file's text or the messages.
    const bool channel = !input.isEmpty() && (input[0] & 1);
    const QByteArray body = input.mid(1);

    if (!channel) {
        {
            QFile file(path);
            file.open(QIODevice::WriteOnly);
            file.write(body);
        }
        plugins::PreferenceFile file(path);
        const QJsonObject loaded = file.load();
        if (!file.movedAsidePath().isEmpty()) {
            FUZZ_CHECK(loaded.isEmpty(), QString::fromUtf8(body));
            QFile::remove(file.movedAsidePath());
        }
        QString error;
        FUZZ_CHECK(file.save(loaded, &error), error);
        plugins::PreferenceFile again(path);
        FUZZ_CHECK(again.load() == loaded, QString::fromUtf8(body));
        return 0;
    }

    engine::BinaryMessenger messenger;
    plugins::PreferenceStoreNative native(&messenger, path);
    // Messages are separated by the bytes "\xFF\x00": few real encodings hold them.
    for (const QByteArray &message : body.split('\xff')) {
        const QByteArray reply = send(messenger, message);
        if (reply.isEmpty())
            continue;
        try {
            engine::StandardCodec::decodeEnvelope(reply);
        } catch (const engine::CodecError &) {
            FUZZ_CHECK(false, QString::fromLatin1(reply.toHex()));
        }
    }
    const QVariant reported = snapshot(messenger);
    engine::BinaryMessenger restarted;
    plugins::PreferenceStoreNative fresh(&restarted, path);
    FUZZ_CHECK(snapshot(restarted) == reported, QString::fromLatin1(body.toHex()));
    return 0;
}
