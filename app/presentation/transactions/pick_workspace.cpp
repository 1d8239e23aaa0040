/*
 * Shows a bottom sheet with one tappable row per workspace and hands the tapped workspace back to
 * the awaiting coroutine. Each row pops the sheet with its position in the list, and that number
 * comes back as the sheet's QVariant result. After the wait the number is checked against the
 * list, and anything that does not fit becomes an empty optional.
 */
#include "presentation/transactions/pick_workspace.h"

#include "core/design/lark_icon.h"
#include "core/design/lark_list_tile.h"
#include "core/design/lark_sheet.h"
#include "core/design/lark_text.h"
#include "core/design/lark_theme_x.h"
#include "core/l10n_context.h"
#include "toolkit/navigator.h"
#include "toolkit/view.h"

#include <QPainter>
#include <QPointer>
#include <QTextBoundaryFinder>
#include <QVBoxLayout>

namespace {

constexpr qreal kMaxHeight = 0.7;
constexpr int kAvatar = 36;

// The workspace's letter in the accent colour on a faint accent disc.
class WorkspaceAvatar : public View {
public:
    explicit WorkspaceAvatar(QString letter) : m_letter(std::move(letter))
    {
        setObjectName(QStringLiteral("workspaceAvatar"));
        setFixedSize(kAvatar, kAvatar);
        // The letter is painted by hand, so it is also set as the accessible name for screen
        // readers.
        setAccessibleName(m_letter);
    }
    const QString &letter() const { return m_letter; }
    QSize sizeHint() const override { return QSize(kAvatar, kAvatar); }

protected:
    void paintEvent(QPaintEvent *) override
    {
        const LarkColors c = lark(this);
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        QColor disc = c.accent;
        disc.setAlphaF(0.14f);
        p.setPen(Qt::NoPen);
        p.setBrush(disc);
        p.drawEllipse(QRectF(rect()));
        QFont f = larkTextStyle(15, 700).font(font());
        p.setFont(f);
        p.setPen(c.accent);
        p.drawText(QRectF(rect()), Qt::AlignCenter | Qt::TextSingleLine, m_letter);
    }

private:
    QString m_letter;
};

}  // namespace

QString workspaceInitial(const QString &name)
{
    if (name.isEmpty())
        return QStringLiteral("?");
    // Cutting at a grapheme boundary keeps a letter with its combining marks, or an emoji made of
    // several code units, in one piece.
    QTextBoundaryFinder graphemes(QTextBoundaryFinder::Grapheme, name);
    const qsizetype end = graphemes.toNextBoundary();
    return end > 0 ? name.left(end) : name.left(1);
}

QCoro::Task<std::optional<Workspace>> pickWorkspace(QWidget *context, QList<Workspace> workspaces)
{
    // Used only before the coroutine suspends, so the reference is not relied on while the sheet
    // is open.
    const AppLocalizations &t = l10n(context);

    auto *content = new QWidget;
    content->setObjectName(QStringLiteral("workspacePicker"));
    auto *column = new QVBoxLayout(content);
    column->setContentsMargins(0, 20, 0, 12);
    column->setSpacing(0);
    auto *title = new LarkText(t.txPickWorkspace(), larkTextStyle(18, 700, -0.3, 1.25), &LarkColors::ink);
    title->setObjectName(QStringLiteral("workspacePickerTitle"));
    auto *titleBox = new QWidget;
    auto *titleInsets = new QVBoxLayout(titleBox);
    titleInsets->setContentsMargins(20, 0, 20, 8);
    titleInsets->addWidget(title);
    column->addWidget(titleBox);

    // Rows pop the sheet from inside it: the sheet's own navigator is found through the row.
    for (int i = 0; i < workspaces.size(); ++i) {
        const Workspace &w = workspaces[i];
        auto *row = new LarkListTile;
        row->setObjectName(QStringLiteral("workspace-") + w.id);
        QPointer<LarkListTile> self(row);
        LarkListTileConfig c;
        // An unnamed workspace shows its id as the title, while its avatar shows "?".
        c.title = w.name.isEmpty() ? w.id : w.name;
        c.leading = new WorkspaceAvatar(workspaceInitial(w.name));
        c.trailing = new LarkIcon(QStringLiteral("chevron_right"), 22,
                                  &LarkColors::inkSubtle);
        // The row is held through a QPointer, so a tap handler that outlives it does nothing. The
        // index is captured by value because the loop variable has ended by then.
        c.onTap = [self, i] {
            if (!self)
                return;
            if (Navigator *nav = Navigator::of(self))
                nav->pop(i);
        };
        row->setConfig(c);
        column->addWidget(row);
    }

    QCoro::Task<QVariant> showing = showLarkSheet(context, content, kMaxHeight);
    const QVariant chosen = co_await std::move(showing);
    bool ok = false;
    // A value that is not a number converts to 0, the first row's index, so ok must be tested as
    // well as the range. With three workspaces only 0, 1 and 2 pass.
    const int index = chosen.toInt(&ok);
    if (!chosen.isValid() || !ok || index < 0 || index >= workspaces.size())
        co_return std::nullopt;
    co_return workspaces[index];
}
