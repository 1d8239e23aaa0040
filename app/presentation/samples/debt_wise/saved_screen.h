#pragma once
// The loan sample's saved-loans tab ("Đã lưu"): the controller's loans, newest first, each opening its
// result; swipe (or Delete) to remove with undo; a compare mode that picks two loans and sets them side by
// side; the free-plan notice of the demo plan. Compare mode and the picks live as long as the tab stack.
//
// Undo stacks: each deletion waits in turn, the snack bar offering the newest; "Hoàn tác" restores it where
// it was and offers the previous one. Dismissing the snack bar, or any other snack bar, settles them all.

#include "presentation/samples/debt_wise/loan_screen.h"
#include "presentation/samples/debt_wise/saved_loan.h"
#include "toolkit/view.h"

#include <QHash>
#include <QPointer>
#include <QStringList>
#include <functional>

class AnimationController;
class DwCard;
class DwCheck;
class DwIconButton;
class DwNote;
class DwSnackBar;
class DwTappable;
class DwText;
class DwTopBar;
class LoanController;

// One saved loan: name and summary, the monthly payment and the interest, and the split bar; in compare
// mode a check box instead of the chevron, and the tint look when picked.
class SavedCard : public View {
    Q_OBJECT
public:
    SavedCard(SavedLoan loan, std::function<void()> onTap, QWidget *parent = nullptr);

    const SavedLoan &loan() const { return m_loan; }
    bool comparing() const { return m_comparing; }
    bool selected() const { return m_selected; }
    void setState(bool comparing, bool selected);
    DwTappable *tappable() const { return m_tappable; }
    DwCard *card() const { return m_card; }
    DwCheck *check() const { return m_check; }
    QWidget *chevron() const { return m_chevron; }

    // What the loan costs beyond the principal: interest and the one-off fee.
    static double cost(const SavedLoan &loan);

    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;

private:
    SavedLoan m_loan;
    bool m_comparing = false;
    bool m_selected = false;
    DwTappable *m_tappable;
    DwCard *m_card;
    DwCheck *m_check;
    QWidget *m_chevron;
};

// Swipe-to-dismiss around a card: a drag towards the start edge past 40 % of the width, a flick, or a
// horizontal trackpad scroll as far dismisses it over a panel in surfaceInterest; short of that it springs
// back. Delete on a focused card does the same. Never while disabled.
//
// The card may be made later, when first needed (near the screen, asked for, or reached with Tab): until
// then the item stands in with the height the last card made had at that width.
//
// The item reaches a bleed past the card on either side (the page's gutter), so a swiped card slides on
// to the edge of the screen instead of being cut where it stood.
class SwipeItem : public View {
    Q_OBJECT
public:
    static constexpr double kThreshold = 0.4;

    SwipeItem(QString key, QWidget *child, std::function<void()> onDismissed, QWidget *parent = nullptr);
    SwipeItem(QString key, std::function<QWidget *()> makeChild, std::function<void()> onDismissed,
              QWidget *parent = nullptr);

    const QString &key() const { return m_key; }
    // How far the item reaches past the card on each side; the card lies between.
    void setBleed(int bleed);
    int bleed() const { return m_bleed; }
    // Where the card lies at rest.
    QRect cardRect() const;
    // The card, made now if it was not yet.
    QWidget *child() const;
    bool hasChild() const { return m_child != nullptr; }
    void setSwipeEnabled(bool enabled);
    bool swipeEnabled() const { return m_enabled; }
    // The child's offset now (0 at rest, negative towards the start in left-to-right).
    qreal offset() const { return m_offset; }
    bool isDismissing() const { return m_dismissing; }
    // Slides the child out and then reports the dismissal.
    void dismiss();

    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void wheelEvent(QWheelEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    SwipeItem(QString key, std::function<void()> onDismissed, QWidget *parent);
    void attach(QWidget *child);
    void setOffset(qreal offset);
    void release(qreal velocity);
    void springBack();
    // Towards the start edge is negative in left-to-right, positive in right-to-left.
    qreal towardsStart(qreal dx) const;

    void placeChild();

    QString m_key;
    int m_bleed = 0;
    QWidget *m_child = nullptr;
    std::function<QWidget *()> m_makeChild;
    Qt::FocusPolicy m_ownFocus = Qt::NoFocus;
    std::function<void()> m_onDismissed;
    bool m_enabled = true;
    bool m_pressed = false;
    bool m_dragging = false;
    bool m_dismissing = false;
    bool m_cancelling = false;
    QPointF m_pressAt;
    qint64 m_lastMoveMs = 0;
    qreal m_lastX = 0;
    qreal m_velocity = 0;
    qreal m_offset = 0;
    qreal m_wheel = 0;
    AnimationController *m_anim;
    qreal m_animFrom = 0;
    qreal m_animTo = 0;
    class QTimer *m_wheelEnd;
};

// Two picked loans side by side: monthly payment, interest and fee, total paid and end date, the better
// (lower) figure highlighted; and how much less the cheaper one costs.
class CompareCard : public View {
    Q_OBJECT
public:
    CompareCard(const SavedLoan &first, const SavedLoan &second, QWidget *parent = nullptr);

    // 0 when equal, 1 when the first is lower, else 2 (the second is lower, or a value is NaN).
    static int better(double first, double second);
    // The line under the table; empty when the costs are equal.
    static QString lessLine(const SavedLoan &first, const SavedLoan &second);

    // The table's value texts in row order, and which of each pair is highlighted (0 none).
    QList<std::pair<QString, QString>> values() const { return m_values; }
    QList<int> highlights() const { return m_highlights; }
    QString lessText() const;

private:
    void row(const QString &labelText, const QString &first, const QString &second, int better = 0);

    QList<std::pair<QString, QString>> m_values;
    QList<int> m_highlights;
    class QGridLayout *m_grid;
    DwText *m_less = nullptr;
};

class SavedScreen : public LoanScreen {
    Q_OBJECT
public:
    static constexpr int kFreeLimit = 3;
    // Every loan has its item at once; cards are made for the first ones, then as they come near the
    // screen, so a long list costs what is shown.
    static constexpr int kFirstBatch = 10;
    // The page's side gutter, which this screen keeps itself.
    static constexpr int kGutter = 16;

    explicit SavedScreen(QWidget *parent = nullptr);

    bool comparing() const { return m_comparing; }
    const QStringList &compareIds() const { return m_compareIds; }
    // The compare toggle; null with fewer than two loans.
    DwIconButton *compareButton() const { return m_compareButton; }
    // The items, in list order (all of them once isComplete); their cards are made on demand.
    QList<SwipeItem *> items() const;
    bool isComplete() const;
    SavedCard *cardOf(const QString &id) const;
    CompareCard *compareCard() const { return m_compareCard; }
    QWidget *emptyCard() const { return m_emptyCard; }
    QWidget *freePlanCard() const { return m_freeCard; }
    DwText *freePlanText() const { return m_freeText; }
    DwNote *compareNote() const { return m_compareNote; }
    DwNote *swipeNote() const { return m_swipeNote; }
    // Deletions that "Hoàn tác" can still restore, oldest first.
    int pendingUndos() const;

    // Picks or unpicks a loan for comparison; a third pick drops the earliest.
    void toggle(const SavedLoan &loan);
    void setComparing(bool comparing);
    // Removes the loan and offers to undo it.
    // Takes the loan by value: a reference into the list would not survive its removal.
    void delete_(LoanController *controller, SavedLoan loan);

protected:
    void build(LoanController *controller) override;
    void showEvent(QShowEvent *event) override;
    bool focusNextPrevChild(bool next) override;

private:
    struct Pending {
        SavedLoan loan;
        int position;
    };

    void refresh();
    void refreshTopBar(int count);
    void showUndo();
    void undo();
    void open(const SavedLoan &loan);
    SwipeItem *itemFor(const SavedLoan &loan);
    // Makes the cards of the items within a screen's height of what the page shows.
    void makeCardsNearView();

    bool m_comparing = false;
    QStringList m_compareIds;
    QList<Pending> m_pending;
    QPointer<DwSnackBar> m_undoSnack;

    DwTopBar *m_topBar = nullptr;
    std::optional<int> m_topBarState;
    QPointer<DwIconButton> m_compareButton;
    QWidget *m_body = nullptr;
    QWidget *m_emptyCard = nullptr;
    DwNote *m_compareNote = nullptr;
    QWidget *m_compareSlot = nullptr;
    CompareCard *m_compareCard = nullptr;
    QStringList m_comparedShown;
    QWidget *m_list = nullptr;
    class QScrollArea *m_scroll = nullptr;
    QHash<QString, SwipeItem *> m_items;
    QWidget *m_freeCard = nullptr;
    DwText *m_freeText = nullptr;
    DwNote *m_swipeNote = nullptr;
};
