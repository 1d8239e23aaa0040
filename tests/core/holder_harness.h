#pragma once
// Both ends of a preference store on a private messenger, over a JSON file in a temporary folder.

#include "plugins/client/preference_store.h"
#include "plugins/native/preference_store_native.h"
#include "support/await_sync.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <exception>
#include <memory>
#include <optional>
#include <qcoro/qcorotask.h>

// Runs a task on a local loop and rethrows its failure.
template <typename T>
T awaitTask(QCoro::Task<T> task)
{
    return awaitSync(std::move(task));
}

struct PrefsHarness {
    // The file starts with the given JSON object text ("" for no file); blocked makes writes fail.
    explicit PrefsHarness(const QByteArray &json = {}, bool blocked = false)
    {
        if (blocked) {
            // A plain file where the folder should be: nothing can be written below it.
            QFile f(dir.filePath("blocked"));
            f.open(QIODevice::WriteOnly);
            f.write("not a folder");
            path = dir.filePath("blocked/preferences.json");
        } else {
            path = dir.filePath("preferences.json");
            if (!json.isEmpty()) {
                QFile f(path);
                f.open(QIODevice::WriteOnly);
                f.write(json);
            }
        }
        native = std::make_unique<plugins::PreferenceStoreNative>(&messenger, path);
        store = std::make_unique<plugins::PreferenceStore>(&messenger);
        awaitTask(store->open());
    }

    // What the files hold now, as a later start would read them.
    QJsonObject onDisk() const { return plugins::PreferenceStoreNative::stored(path); }

    QTemporaryDir dir;
    QString path;
    engine::BinaryMessenger messenger;
    std::unique_ptr<plugins::PreferenceStoreNative> native;
    std::unique_ptr<plugins::PreferenceStore> store;
};
