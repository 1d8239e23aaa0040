#pragma once
// Completion offers for the cloud CLI, from the CLI's own static command tree. Immutable once parsed,
// so every console with the same CLI shares one.

#include "data/services/gcloud/gcloud_completion.h"

#include <QCoro/QCoroTask>
#include <QString>
#include <QStringList>

#include <memory>

class GcloudCompleter {
public:
    struct Node;

    static constexpr int maxOffers = 8;

    ~GcloudCompleter();

    // Parses the tree file's text on a background worker; none when it holds no usable tree.
    static QCoro::Task<std::shared_ptr<const GcloudCompleter>> parse(QString text);
    // The parse itself, on the calling thread: the JSON object from the first "{" to the end.
    static std::shared_ptr<const GcloudCompleter> parseTree(const QString &text);

    // At most eight offers for the line, best first. history is oldest first.
    QList<GcloudCompletion> complete(const QString &line, const QStringList &history,
                                     const QStringList &projects) const;

    // Every command and group in the tree, the root excluded.
    int nodeCount() const;

private:
    explicit GcloudCompleter(std::unique_ptr<Node> root);

    std::unique_ptr<Node> root_;
};
