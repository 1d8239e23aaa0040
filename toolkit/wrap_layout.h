#pragma once
// Lays items out in rows, left to right (mirrored right-to-left), starting a new row when the next item
// does not fit; its height follows its width.

#include <QLayout>
#include <QList>

class WrapLayout : public QLayout {
public:
    explicit WrapLayout(QWidget *parent = nullptr, int spacing = 8, int runSpacing = 8);
    ~WrapLayout() override;

    // Between items of a row, and between rows.
    int spacing() const override { return m_spacing; }
    void setSpacing(int spacing) override;
    int runSpacing() const { return m_runSpacing; }

    // How a row's free width is given out: none (rows start at the leading edge), split on both
    // ends, or spread evenly around every item.
    enum class RunAlignment { start, center, spaceAround };
    void setRunAlignment(RunAlignment alignment);
    // Items shorter than their row: centred in it instead of at its top.
    void setCrossCentred(bool centred);

    void addItem(QLayoutItem *item) override;
    int count() const override { return int(m_items.size()); }
    QLayoutItem *itemAt(int index) const override;
    QLayoutItem *takeAt(int index) override;

    Qt::Orientations expandingDirections() const override { return {}; }
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    QSize sizeHint() const override;
    QSize minimumSize() const override;
    void setGeometry(const QRect &rect) override;

private:
    int place(const QRect &rect, bool apply) const;

    QList<QLayoutItem *> m_items;
    int m_spacing;
    int m_runSpacing;
    RunAlignment m_runAlignment = RunAlignment::start;
    bool m_crossCentred = false;
};
