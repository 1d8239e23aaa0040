#pragma once
// A settings row on a raised surface: sunken icon box, title, optional caption, unread dot, and a
// trailing view or a chevron.

#include "et_pressable.h"

class EtText;

struct EtSettingsTileConfig {
    QString icon{};
    QString title{};
    QString caption{};  // none when empty
    bool unread = false;
    QWidget *trailing = nullptr;  // taken over; a chevron when none
    std::function<void()> onTap{};
};

class EtSettingsTile : public EmberTide::PressFeedback, public Configurable<EtSettingsTileConfig> {
    Q_OBJECT
public:
    static constexpr int kMinHeight = 64;

    explicit EtSettingsTile(EtSettingsTileConfig config = {}, QWidget *parent = nullptr);

    // The unread dot, or null.
    QWidget *unreadDot() const { return m_dot; }

protected:
    void configUpdated(const EtSettingsTileConfig &previous) override;
    QList<BoxShadow> shadows(const EmberTideColors &colors) const override { return colors.e1(); }
    qreal cornerRadius() const override { return 20; }
    bool raisedSurface() const override { return true; }
    void paintEvent(QPaintEvent *event) override;

private:
    QList<QWidget *> m_built;
    QWidget *m_dot = nullptr;
};
