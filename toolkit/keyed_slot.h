#pragma once
// Holds one child built by a builder, and builds it afresh (all its state lost) when the key changes.

#include <QPointer>
#include <QVariant>
#include <QWidget>
#include <functional>

class KeyedSlot : public QWidget {
    Q_OBJECT
public:
    using Builder = std::function<QWidget *()>;
    explicit KeyedSlot(Builder builder, QVariant key = {}, QWidget *parent = nullptr);

    // An equal key keeps the child; another one rebuilds it.
    void setKey(const QVariant &key);
    QVariant key() const { return m_key; }
    void setBuilder(Builder builder) { m_builder = std::move(builder); }
    void rebuild();
    QWidget *child() const { return m_child; }

signals:
    void rebuilt(QWidget *child);

private:
    Builder m_builder;
    QVariant m_key;
    QPointer<QWidget> m_child;
};
