#pragma once
// The Store tab's product area and its parts: the grid of product cards, the still placeholders, the
// error card with Retry and the message card. Names and descriptions from the backend are plain text.

#include "core/design/styled_card.h"
#include "data/models/store_product.h"
#include "presentation/store/store_state.h"
#include "toolkit/view.h"

#include <QImage>
#include <QList>
#include <QPointer>
#include <functional>
#include <qcoro/qcorotask.h>

class AppLocalizations;
class LarkButton;
class LarkIcon;
class LarkText;
class StoreCubit;

namespace store {

// The card's icon, from the product name in lower case; the first rule that matches wins: "ui" or
// "component" anywhere, "sdk" or "analytics", "download", then "qt" (our components' toolkit, which has
// no mascot in the icon font), else a shopping bag.
QString productIcon(const QString &name);

// A 52 x 52 rounded box in the track colour: the product's image when it loads, else the icon.
class Thumb : public View {
    Q_OBJECT
public:
    static constexpr int kSize = 52;
    static constexpr int kDecodeWidth = 156;

    Thumb(const QString &address, const QString &icon, QWidget *parent = nullptr);

    bool hasImage() const { return !m_image.isNull(); }
    // The icon is drawn: no address, one that is never fetched (not http or https), or a failed load.
    bool showsIcon() const { return m_showIcon; }
    QString icon() const { return m_icon; }

    QSize sizeHint() const override { return {kSize, kSize}; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QCoro::Task<> fetch(QString address);

    QString m_icon;
    QImage m_image;
    bool m_showIcon = true;
};

// One product: thumbnail, name (2 lines), description (3 lines, left out when empty) and the badge.
// It has no tap action.
class ProductCard : public StyledCard {
    Q_OBJECT
public:
    explicit ProductCard(const StoreProduct &product, QWidget *parent = nullptr);
    // With the texts of the language in use, for a card built before it has a parent.
    ProductCard(const StoreProduct &product, const AppLocalizations &texts, QWidget *parent = nullptr);

    const StoreProduct &product() const { return m_product; }
    Thumb *thumb() const { return m_thumb; }
    LarkText *nameText() const { return m_name; }
    LarkText *descriptionText() const { return m_description; }  // null without a description
    LarkIcon *badgeIcon() const { return m_badgeIcon; }
    LarkText *badgeText() const { return m_badgeText; }

private:
    StoreProduct m_product;
    Thumb *m_thumb;
    LarkText *m_name;
    LarkText *m_description = nullptr;
    LarkIcon *m_badgeIcon;
    LarkText *m_badgeText;
};

// The products in 2 columns from 640 of its own width, else 1; cards wrap 12 apart, each as tall as
// its own text.
class ProductGrid : public View {
    Q_OBJECT
public:
    static constexpr int kGap = 12;
    static constexpr int kTwoColumnsFrom = 640;

    // The cards are built before the grid joins the parent, so they are laid out once, at their width.
    explicit ProductGrid(const QList<StoreProduct> &products, QWidget *parent = nullptr);

    static int columnsFor(int width) { return width >= kTwoColumnsFrom ? 2 : 1; }
    QList<ProductCard *> cards() const { return m_cards; }

private:
    QList<ProductCard *> m_cards;
};

// Three still placeholder cards.
class ProductsLoading : public View {
    Q_OBJECT
public:
    explicit ProductsLoading(QWidget *parent = nullptr);
};

// A card with an icon, a centred text and an optional action under it.
class Message : public StyledCard {
    Q_OBJECT
public:
    Message(const QString &icon, const QString &text, QWidget *action = nullptr, QWidget *parent = nullptr);

    QString icon() const;
    LarkText *text() const { return m_text; }

private:
    LarkIcon *m_icon;
    LarkText *m_text;
};

// The load failed: the message and a Retry button.
class ProductsError : public Message {
    Q_OBJECT
public:
    explicit ProductsError(std::function<void()> retry, QWidget *parent = nullptr);

    LarkButton *retryButton() const { return m_retry; }

private:
    LarkButton *m_retry;
};

// Rebuilt on every state of the StoreCubit in scope, and when the texts change.
class ProductArea : public View {
    Q_OBJECT
public:
    explicit ProductArea(QWidget *parent = nullptr);

    // The view shown now: ProductsLoading, ProductsError, Message or ProductGrid.
    QWidget *shown() const { return m_shown; }

protected:
    bool event(QEvent *event) override;
    void scopeChanged(std::type_index scope) override;

private:
    void findHolder();
    void rebuild();

    QPointer<StoreCubit> m_cubit;
    QPointer<QWidget> m_shown;
};

}  // namespace store
