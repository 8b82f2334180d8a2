// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The main window's command set: one QAction per command with its caption, category, toolbar
// image and hint (the caption), the main menu with its access keys, the toolbar and the four
// pop-up menus. It holds no behaviour: the main window connects the actions to its handlers and
// applies the enable/check rule (action_update.h) to them.
// Ownership: a child of the main window; the actions and pop-up menus are its children, the
// menus of the menu bar belong to the bar.
// Thread: UI thread only.
#include "app/action_update.h"

#include <QIcon>
#include <QObject>
#include <QString>
#include <array>

class QAction;
class QMenu;
class QMenuBar;
class QToolBar;
class QWidget;

namespace quillo {

class TMainActions : public QObject {
    Q_OBJECT
public:
    // Creates every action and the pop-up menus, and adds the actions to Window so that their
    // shortcuts work wherever the focus is in it.
    explicit TMainActions(QWidget* Window);
    ~TMainActions() override;

    QAction* Action(MainAction::Id Which) const { return FActions[Which]; }
    // "catFile", "catEdit", ...; empty for the commands without a category.
    QString Category(MainAction::Id Which) const;
    // The toolbar image index (0-6), -1 for none.
    int ImageIndex(MainAction::Id Which) const;
    // The caption of the command's table entry, without access key (also its hint).
    QString Caption(MainAction::Id Which) const;

    // Fills Bar with the six menus "&File" ... "&Help".
    void BuildMainMenu(QMenuBar* Bar);
    // Fills Bar with the toolbar buttons (31 x 30, flat, 24 x 24 images, hints).
    void BuildToolbar(QToolBar* Bar);

    // Enables and checks the actions as Update says. "Find Picture" is left alone: its state is
    // set when a pop-up menu that holds it opens.
    void Apply(const TActionUpdate& Update);

    // The toolbar image Index (0-6) from the program's resources; null for another index.
    static QIcon ToolbarIcon(int Index);

    // Folder picture list and album viewer list; search results; album list; folder tree.
    QMenu* pmImageViewer = nullptr;
    QMenu* pmSearchList = nullptr;
    QMenu* pmAlbumList = nullptr;
    QMenu* pmBrowser = nullptr;

private:
    void CreatePopupMenus(QWidget* Window);

    std::array<QAction*, MainAction::Count> FActions{};
};

} // namespace quillo
