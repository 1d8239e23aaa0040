#pragma once
// The Profile tab: the sample user with the week's workouts, the settings tiles (notifications with
// its unread dot, dark mode, the design-system page) and support. Features the sample leaves out
// answer in a snack bar. Updates in place on every controller and theme change.

#include "et_frame.h"

class EtIconButton;
class EtProfileHeader;
class EtSettingsTile;
class EtSwitchTile;

namespace EmberTide {

class ProfileScreen : public Page {
    Q_OBJECT
public:
    explicit ProfileScreen(QWidget *parent);

    // Null without an exit action.
    EtIconButton *closeButton() const { return m_close; }
    EtProfileHeader *header() const { return m_header; }
    // Personal Details, Notifications, Connected Apps, Design System, Help Center & FAQ.
    QList<EtSettingsTile *> tiles() const { return m_tiles; }
    EtSwitchTile *darkModeTile() const { return m_dark; }

private:
    void refresh();

    EtIconButton *m_close = nullptr;
    EtProfileHeader *m_header;
    QList<EtSettingsTile *> m_tiles;
    EtSwitchTile *m_dark;
};

}  // namespace EmberTide
