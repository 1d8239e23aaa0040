#pragma once
// The listing-check panel: paste a store listing, watch counters, score and checklist update, copy the
// checklist or the assistant command. Compact, it shows the short fields only and opens the full page.

#include "core/aso/aso_field_kind.h"
#include "core/aso/aso_verify_state.h"
#include "toolkit/view.h"

#include <QColor>
#include <QList>
#include <QMap>

class AsoVerifyCubit;
class LarkButton;
class LarkSegmentedControl;
class LarkSwitch;
class QLabel;
class QPlainTextEdit;
class QVBoxLayout;

class AsoVerifyPanel : public View {
    Q_OBJECT
public:
    explicit AsoVerifyPanel(bool compact = false, QWidget *parent = nullptr);
    ~AsoVerifyPanel() override;

    bool isCompact() const { return m_compact; }
    AsoVerifyCubit *cubit() const { return m_cubit; }

    // The ten inputs live as long as the panel; those of the other store are hidden, not dropped.
    QPlainTextEdit *editor(AsoFieldKind kind) const;
    bool isFieldShown(AsoFieldKind kind) const;
    QString counterText(AsoFieldKind kind) const;
    QColor counterColor(AsoFieldKind kind) const;
    bool showsCjkHint() const;

    QLabel *scoreLabel() const { return m_score; }
    QLabel *summaryLabel() const { return m_summary; }
    QColor ringColor() const;
    // The check rows in order: title and detail labels (the detail hidden when there is none).
    QList<QLabel *> checkTitles() const;
    QList<QLabel *> checkDetails() const;
    // The locale codes offered (full panel only), the selected one with a leading '*'.
    QStringList localeChips() const;
    void tapLocale(const QString &code);
    QString commandText() const;

    LarkSegmentedControl *storeControl() const { return m_storeControl; }
    LarkSwitch *fixSwitch() const { return m_fixSwitch; }
    LarkButton *sampleButton() const { return m_sampleButton; }
    LarkButton *clearButton() const { return m_clearButton; }
    LarkButton *copyCommandButton() const { return m_copyCommand; }
    LarkButton *copyChecklistButton() const { return m_copyChecklist; }
    LarkButton *openFullButton() const { return m_openFull; }

    // The checklist of what is on screen now.
    QString markdown() const;

protected:
    void scopeChanged(std::type_index scope) override;
    void firstShown() override;

private:
    struct FieldCard;
    class ScoreRing;
    class LocaleChip;
    class CommandBox;

    void build();
    void render();
    void restyle();
    void sample();
    void clear();
    void copy(const QString &text);
    QString command() const;

    const bool m_compact;
    AsoVerifyCubit *m_cubit = nullptr;
    QMap<AsoFieldKind, FieldCard *> m_fields;

    QLabel *m_intro = nullptr;
    LarkSegmentedControl *m_storeControl = nullptr;
    QLabel *m_localeLabel = nullptr;
    QWidget *m_chipRow = nullptr;
    QList<LocaleChip *> m_chips;
    ScoreRing *m_ring = nullptr;
    QLabel *m_score = nullptr;
    QLabel *m_summary = nullptr;
    LarkButton *m_sampleButton = nullptr;
    LarkButton *m_clearButton = nullptr;
    QLabel *m_checklistLabel = nullptr;
    QVBoxLayout *m_checkRows = nullptr;
    QList<QLabel *> m_checkTitles;
    QList<QLabel *> m_checkDetails;
    LarkButton *m_openFull = nullptr;
    QLabel *m_claudeLabel = nullptr;
    QLabel *m_claudeBody = nullptr;
    CommandBox *m_commandBox = nullptr;
    QLabel *m_fixTitle = nullptr;
    QLabel *m_fixSubtitle = nullptr;
    LarkSwitch *m_fixSwitch = nullptr;
    LarkButton *m_copyCommand = nullptr;
    LarkButton *m_copyChecklist = nullptr;
    QLabel *m_promptHint = nullptr;
};
