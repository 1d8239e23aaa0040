/*
 * Answers reads from an in-memory snapshot and sends changes to the native side in batches. A
 * write alters m_values first, then enqueue() adds it to m_queued; flush() hands that batch to
 * deliver(), and writes made before its answer gather in the next one. When the answer comes, the
 * store learns tags from it and sends the next batch, and then the writers of the finished batch
 * resume. The snapshot itself comes from open() or reload() by way of adopt(), so one of them must
 * finish before stored values can be read.
 */
#include "plugins/client/preference_store.h"

#include "plugins/client/plugin_exception.h"
#include "plugins/plugin_channels.h"

#include <QPointer>
#include <QSet>
#include <coroutine>
#include <functional>
#include <optional>
#include <utility>
#include <vector>
#include <qcoro/qcorosignal.h>

namespace plugins {

namespace {
// Stays set even when opening fails, so a later getInstance() tries again on the same object.
PreferenceStore *g_instance = nullptr;
}

// Writes that reach the native side in one message; each learns its own outcome.
struct PreferenceWriteBatch {
    // ops, errors and tags run in parallel: index i in each belongs to the same write.
    QVariantList ops;
    std::vector<std::optional<PluginException>> errors;
    std::vector<std::optional<qint64>> tags;  // a large text's tag, for the last write of its key
    bool done = false;
    std::vector<std::coroutine_handle<>> waiters;

    // Used when the message as a whole failed, so no write in it can count as saved.
    void fail(const PluginException &e)
    {
        for (auto &error : errors)
            error = e;
    }
    void finish()
    {
        // Set before anyone resumes, so a coroutine that awaits this batch from now on does not
        // suspend and miss the wake-up.
        done = true;
        // The handles move to a local list first, so the loop does not walk a member that resumed
        // code could reach.
        const std::vector<std::coroutine_handle<>> resuming = std::move(waiters);
        waiters.clear();
        for (std::coroutine_handle<> h : resuming)
            h.resume();
    }
};

namespace {

struct BatchDone {
    std::shared_ptr<PreferenceWriteBatch> batch;
    // The batch can be finished before its writer awaits it: without an engine, call() throws at
    // once and deliver() runs to its end inside flush().
    bool await_ready() const noexcept { return batch->done; }
    void await_suspend(std::coroutine_handle<> h) { batch->waiters.push_back(h); }
    void await_resume() const noexcept {}
};

QVariantMap argsOf(const QVariantMap &op)
{
    QVariantMap args{{QStringLiteral("key"), op.value(QStringLiteral("key"))}};
    // Only "set" carries a value; a lone "remove" sends just its key.
    if (op.value(QStringLiteral("method")) == QLatin1String("set"))
        args.insert(QStringLiteral("value"), op.value(QStringLiteral("value")));
    return args;
}

std::optional<qint64> tagOf(const QVariant &answer)
{
    const QVariant tag = answer.toMap().value(QStringLiteral("tag"));
    // A missing tag must stay distinct from a tag of 0, which toLongLong() would give for both.
    if (!tag.isValid())
        return std::nullopt;
    return tag.toLongLong();
}

// Each write's own outcome from the native side's answer to "apply".
void distribute(PreferenceWriteBatch &batch, const QVariant &answer)
{
    const QVariantList answers = answer.toList();
    for (qsizetype i = 0; i < qsizetype(batch.errors.size()); ++i) {
        // A short answer fails the writes it does not cover: with three writes and two answers,
        // the third gets "unavailable". An answer that is no list fails them all.
        if (i >= answers.size()) {
            batch.errors[i] = PluginException(QStringLiteral("unavailable"), QStringLiteral("No answer for a write"));
            continue;
        }
        const QVariantMap own = answers[i].toMap();
        // The presence of "code" marks a failed write; otherwise the entry may carry a tag.
        if (own.contains(QStringLiteral("code")))
            batch.errors[i] = PluginException(own.value(QStringLiteral("code")).toString(),
                                              own.value(QStringLiteral("message")).toString());
        else
            batch.tags[i] = tagOf(own);
    }
}

// The message for the batch: one write alone goes as it always did, more as one "apply" saved in one piece.
std::pair<QString, QVariant> messageOf(const PreferenceWriteBatch &batch)
{
    if (batch.ops.size() > 1)
        return {QStringLiteral("apply"), QVariantMap{{QStringLiteral("ops"), batch.ops}}};
    // The batch is never empty here, since enqueue() creates one only to append to it at once.
    const QVariantMap op = batch.ops.first().toMap();
    const QString method = op.value(QStringLiteral("method")).toString();
    if (method == QLatin1String("clear"))
        return {method, QVariant()};
    return {method, argsOf(op)};
}

// Wraps other exceptions, so that writers have just one type to catch.
PluginException failureOf(const std::exception &e)
{
    return PluginException(QStringLiteral("unavailable"), QString::fromUtf8(e.what()));
}

// Owns its channel and batch, so it can finish after the store is destroyed. Each path ends in
// sent() and finish(); without finish() the waiting writers would never resume.
QCoro::Task<void> deliver(PluginChannel channel, std::shared_ptr<PreferenceWriteBatch> batch,
                          std::function<void()> sent)
{
    std::pair<QString, QVariant> message = messageOf(*batch);
    const bool several = batch->ops.size() > 1;
    try {
        QCoro::Task<QVariant> calling = channel.call(std::move(message.first), std::move(message.second));
        const QVariant answer = co_await std::move(calling);
        // A lone write's answer is its own result, not a list, and its failure arrives as an
        // exception.
        if (several)
            distribute(*batch, answer);
        else
            batch->tags[0] = tagOf(answer);
    } catch (const PluginException &e) {
        batch->fail(e);
    } catch (const std::exception &e) {
        batch->fail(failureOf(e));
    }
    // The store goes first: it learns the tags and starts the next batch before resumed writers
    // can make new writes.
    sent();
    batch->finish();
}

}  // namespace

PreferenceStore::PreferenceStore(engine::BinaryMessenger *messenger, QObject *parent)
    : QObject(parent), m_channel(channels::preferences, messenger)
{
}

// A batch already on its way needs no help here, as deliver() holds what it uses and its callback
// finds the store gone.
PreferenceStore::~PreferenceStore()
{
    // Writes still waiting behind one on its way go now: they are in the snapshot, and their
    // callers wait for an answer.
    if (m_queued)
        deliver(m_channel, std::move(m_queued), [] {});
}

QCoro::Task<PreferenceStore *> PreferenceStore::getInstance()
{
    if (!g_instance)
        g_instance = new PreferenceStore();  // lives as long as the process
    PreferenceStore *store = g_instance;
    if (!store->isOpen())
        co_await store->open();
    co_return store;
}

PreferenceStore *PreferenceStore::instance()
{
    // A store that is still opening counts as absent, so callers do not read an empty snapshot.
    return g_instance && g_instance->isOpen() ? g_instance : nullptr;
}

QCoro::Task<void> PreferenceStore::open()
{
    if (m_open)
        co_return;
    QPointer<PreferenceStore> self(this);
    if (m_opening) {
        // Another caller is opening: share its outcome instead of asking twice.
        const bool ok = co_await qCoro(this, &PreferenceStore::openFinished);
        if (!ok)
            throw PluginException(QStringLiteral("unavailable"), QStringLiteral("The preference store did not open"));
        co_return;
    }
    // Set before the call suspends, so a second caller takes the waiting branch above.
    m_opening = true;
    QVariant snapshot;
    try {
        QCoro::Task<QVariant> asking = m_channel.call(QStringLiteral("getAll"));
        snapshot = co_await std::move(asking);
    } catch (...) {
        if (self) {
            // Cleared before the signal, so that a later open() asks again instead of waiting for
            // a signal that has already passed.
            self->m_opening = false;
            emit self->openFinished(false);
        }
        throw;
    }
    if (!self)
        co_return;
    adopt(snapshot, {});
    // Both flags are final before the signal resumes the other callers.
    m_open = true;
    m_opening = false;
    emit openFinished(true);
}

QCoro::Task<void> PreferenceStore::reload()
{
    QPointer<PreferenceStore> self(this);
    // The texts as they are now: what the answer leaves out is what the file held when it was read.
    QHash<QString, QVariant> held;
    for (auto it = m_tags.cbegin(); it != m_tags.cend(); ++it)
        held.insert(it.key(), m_values.value(it.key()));
    QCoro::Task<QVariant> asking =
        m_channel.call(QStringLiteral("reload"), QVariantMap{{QStringLiteral("known"), knownTags()}});
    const QVariant snapshot = co_await std::move(asking);
    if (self) {
        self->adopt(snapshot, held);
        // A reload that succeeds also counts as opening the store.
        self->m_open = true;
    }
}

QVariantMap PreferenceStore::knownTags() const
{
    QVariantMap known;
    for (auto it = m_tags.cbegin(); it != m_tags.cend(); ++it)
        known.insert(it.key(), qlonglong(it.value()));
    return known;
}

void PreferenceStore::adopt(const QVariant &answer, const QHash<QString, QVariant> &held)
{
    const QVariantMap parts = answer.toMap();
    QVariantMap values = parts.value(QStringLiteral("values")).toMap();
    const QVariantMap tags = parts.value(QStringLiteral("tags")).toMap();
    // Tags are rebuilt from the answer alone, so a tag the native side no longer reports is
    // forgotten.
    m_tags.clear();
    for (auto it = tags.cbegin(); it != tags.cend(); ++it) {
        // A tag without a value means the text was left out, and the held copy takes its place.
        // With no held copy, the key gets neither value nor tag.
        if (!values.contains(it.key())) {
            const auto kept = held.constFind(it.key());
            if (kept == held.cend())
                continue;
            values.insert(it.key(), *kept);
        }
        m_tags.insert(it.key(), it.value().toLongLong());
    }
    m_values = std::move(values);
}

void PreferenceStore::learnTags(const PreferenceWriteBatch &batch)
{
    // Only a key whose last write is in this batch holds the text that was saved.
    QSet<QString> later;
    bool clearedLater = false;
    if (m_queued) {
        for (const QVariant &item : std::as_const(m_queued->ops)) {
            const QVariantMap op = item.toMap();
            clearedLater = clearedLater || op.value(QStringLiteral("method")) == QLatin1String("clear");
            later.insert(op.value(QStringLiteral("key")).toString());
        }
    }
    // A clear still waiting will wipe these keys, so no text in this batch stays saved.
    if (clearedLater)
        return;
    // Goes backwards so that the last write of a key decides. For a batch of set a, set b, set a
    // with another set b queued, only the final set a can give a tag.
    for (qsizetype i = batch.ops.size() - 1; i >= 0; --i) {
        const QVariantMap op = batch.ops[i].toMap();
        // Anything before the clear was wiped by it.
        if (op.value(QStringLiteral("method")) == QLatin1String("clear"))
            return;
        const QString key = op.value(QStringLiteral("key")).toString();
        if (later.contains(key))
            continue;
        later.insert(key);
        if (batch.tags[i] && !batch.errors[i])
            m_tags.insert(key, *batch.tags[i]);
    }
}

std::optional<QString> PreferenceStore::getString(const QString &key) const
{
    const QVariant v = m_values.value(key);
    if (v.typeId() != QMetaType::QString)
        return std::nullopt;
    return v.toString();
}

std::optional<bool> PreferenceStore::getBool(const QString &key) const
{
    const QVariant v = m_values.value(key);
    if (v.typeId() != QMetaType::Bool)
        return std::nullopt;
    return v.toBool();
}

std::optional<qint64> PreferenceStore::getInt(const QString &key) const
{
    const QVariant v = m_values.value(key);
    // Both integer widths pass; a bool or a double gives none instead of being converted.
    if (v.typeId() != QMetaType::Int && v.typeId() != QMetaType::LongLong)
        return std::nullopt;
    return v.toLongLong();
}

std::optional<QStringList> PreferenceStore::getStringList(const QString &key) const
{
    const QVariant v = m_values.value(key);
    // setStringList() leaves a QStringList in the snapshot. A general list passes only when each
    // item is a string: "a", 1 gives none, while an empty list gives an empty list.
    if (v.typeId() == QMetaType::QStringList)
        return v.toStringList();
    if (v.typeId() != QMetaType::QVariantList)
        return std::nullopt;
    QStringList list;
    for (const QVariant &item : v.toList()) {
        if (item.typeId() != QMetaType::QString)
            return std::nullopt;
        list.append(item.toString());
    }
    return list;
}

// For three writes made in a row, the first goes at once as a "set"; the other two share a batch
// that leaves as one "apply" after the first is answered.
QCoro::Task<void> PreferenceStore::enqueue(QString method, QString key, QVariant value)
{
    if (!m_queued)
        m_queued = std::make_shared<PreferenceWriteBatch>();
    // A second owner is needed, because flush() empties m_queued and the outcome is read from the
    // batch later.
    const std::shared_ptr<PreferenceWriteBatch> batch = m_queued;
    const qsizetype index = batch->ops.size();
    batch->ops.append(QVariantMap{{QStringLiteral("method"), method}, {QStringLiteral("key"), key},
                                  {QStringLiteral("value"), value}});
    batch->errors.emplace_back();
    batch->tags.emplace_back();
    if (!m_writing)
        flush();
    BatchDone done{batch};
    co_await done;
    // From here on only locals are used, as the store may have been destroyed during the wait.
    if (batch->errors[index])
        throw *batch->errors[index];
}

void PreferenceStore::flush()
{
    std::shared_ptr<PreferenceWriteBatch> batch = std::move(m_queued);
    m_queued.reset();
    // Must come before deliver(), which can finish without suspending: set afterwards, the flag
    // would stay true and later writes would wait in the queue forever.
    m_writing = true;
    QPointer<PreferenceStore> self(this);
    // Taken before the move empties the pointer. It stays valid in the callback because deliver()
    // keeps the batch until after sent().
    const PreferenceWriteBatch *sending = batch.get();
    // Messages arrive in order, so the next batch goes only once this one is answered.
    deliver(m_channel, std::move(batch), [self, sending] {
        if (!self)
            return;
        self->learnTags(*sending);
        self->m_writing = false;
        if (self->m_queued)
            self->flush();
    });
}

QCoro::Task<void> PreferenceStore::write(QString key, QVariant value)
{
    const auto saved = m_tags.constFind(key);
    // A tag says that the snapshot's text is the saved one, so only a tagged key can skip an equal
    // write. Untagged values are sent even when unchanged.
    if (saved != m_tags.cend()) {
        if (m_values.value(key) == value)
            co_return;
        // Dropped before the new value is known to be saved: if the write fails, writing the same
        // text again is still sent.
        m_tags.erase(saved);
    }
    m_values.insert(key, value);
    QCoro::Task<void> writing = enqueue(QStringLiteral("set"), std::move(key), std::move(value));
    co_await std::move(writing);
}

QCoro::Task<void> PreferenceStore::setString(const QString &key, const QString &value)
{
    return write(key, QVariant(value));
}

QCoro::Task<void> PreferenceStore::setBool(const QString &key, bool value) { return write(key, QVariant(value)); }

QCoro::Task<void> PreferenceStore::setInt(const QString &key, qint64 value)
{
    // Stored as a long long, one of the two types getInt() accepts.
    return write(key, QVariant(qlonglong(value)));
}

QCoro::Task<void> PreferenceStore::setStringList(const QString &key, const QStringList &value)
{
    return write(key, QVariant(value));
}

QCoro::Task<void> PreferenceStore::remove(const QString &key)
{
    m_values.remove(key);
    // A tag left behind would make reload() report a text that is no longer held.
    m_tags.remove(key);
    QCoro::Task<void> removing = enqueue(QStringLiteral("remove"), key);
    co_await std::move(removing);
}

QCoro::Task<void> PreferenceStore::clear()
{
    m_values.clear();
    m_tags.clear();
    // The empty key is a filler; a clear sent alone carries no arguments.
    QCoro::Task<void> clearing = enqueue(QStringLiteral("clear"), QString());
    co_await std::move(clearing);
}

}  // namespace plugins
