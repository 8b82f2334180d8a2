// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/main_actions.h"

#include "Source/resources.h"

#include <QAction>
#include <QKeySequence>
#include <QMenu>
#include <QMenuBar>
#include <QPixmap>
#include <QToolBar>
#include <QToolButton>
#include <QWidget>
#include <initializer_list>

namespace quillo {

namespace {

using namespace MainAction;

// Describes the program's commands in one table and makes from it the actions, the main menu, the
// toolbar and the popup menus. The constructor turns each row into a QAction, adds the desktop's
// standard keys and builds the popup menus; BuildMainMenu and BuildToolbar then place the same
// actions again. Because the actions are shared, Apply changes a command's state once and it shows
// wherever the command stands. A command's id is at the same time its index in the table, in
// FActions and in the arrays of TActionUpdate, so the order of the rows matters.
struct TActionDef {
    Id id;
    const char* caption;  // the command's caption, also its hint
    const char* menuText; // the same with the access key of the main menu; null: as caption
    const char* category; // null: none
    int image;            // toolbar image index, -1 for none
    const char* shortcut; // portable key text; null: none
    bool checkable;
};

// The row number must equal the command's id, so a new command's row goes where its id stands in
// the enumeration, not simply at the end. QT_TRANSLATE_NOOP only marks a text for the translators;
// the lookup happens later in tr(), which is why the context named in each row must stay that of
// this class.
const TActionDef kActions[] = {
    {actNewPhotoAlbum, QT_TRANSLATE_NOOP("quillo::TMainActions", "New Photo Album"),
     QT_TRANSLATE_NOOP("quillo::TMainActions", "&New Photo Album"), "catFile", 3, nullptr, false},
    {actNewAlbumFromFolder,
     QT_TRANSLATE_NOOP("quillo::TMainActions", "Create Album from this Folder..."), nullptr,
     nullptr, -1, nullptr, false},
    {actImportPhotoAlbum, QT_TRANSLATE_NOOP("quillo::TMainActions", "Import Photo Album..."),
     QT_TRANSLATE_NOOP("quillo::TMainActions", "I&mport Photo Album..."), "catFile", -1, nullptr,
     false},
    {actExportPhotoAlbum, QT_TRANSLATE_NOOP("quillo::TMainActions", "Export Photo Album..."),
     QT_TRANSLATE_NOOP("quillo::TMainActions", "Exp&ort Photo Album..."), "catFile", -1, nullptr,
     false},
    {actSearchAlbums, QT_TRANSLATE_NOOP("quillo::TMainActions", "Search Albums..."),
     QT_TRANSLATE_NOOP("quillo::TMainActions", "S&earch Albums..."), "catEdit", -1, "Ctrl+F",
     false},
    {actPrint, QT_TRANSLATE_NOOP("quillo::TMainActions", "Print..."),
     QT_TRANSLATE_NOOP("quillo::TMainActions", "Pr&int..."), "catFile", -1, nullptr, false},
    {actAddToAlbum, QT_TRANSLATE_NOOP("quillo::TMainActions", "Add to Album"),
     QT_TRANSLATE_NOOP("quillo::TMainActions", "&Add to Album"), "catImage", -1, nullptr, false},
    {actDeleteImage, QT_TRANSLATE_NOOP("quillo::TMainActions", "Delete..."),
     QT_TRANSLATE_NOOP("quillo::TMainActions", "&Delete..."), "catImage", 0, nullptr, false},
    {actRenameImage, QT_TRANSLATE_NOOP("quillo::TMainActions", "Rename..."),
     QT_TRANSLATE_NOOP("quillo::TMainActions", "&Rename..."), "catImage", 1, "F2", false},
    {actViewEditImage, QT_TRANSLATE_NOOP("quillo::TMainActions", "View and Edit..."),
     QT_TRANSLATE_NOOP("quillo::TMainActions", "&View and Edit..."), "catImage", 2, nullptr, false},
    {actEditImage, QT_TRANSLATE_NOOP("quillo::TMainActions", "Edit with External Editor..."),
     QT_TRANSLATE_NOOP("quillo::TMainActions", "Ed&it with External Editor..."), "catImage", -1,
     nullptr, false},
    {actProperties, QT_TRANSLATE_NOOP("quillo::TMainActions", "Properties..."),
     QT_TRANSLATE_NOOP("quillo::TMainActions", "&Properties..."), "catImage", -1, nullptr, false},
    {actSetAsWallpaper, QT_TRANSLATE_NOOP("quillo::TMainActions", "Set as Wallpaper"),
     QT_TRANSLATE_NOOP("quillo::TMainActions", "S&et as Wallpaper"), "catImage", -1, nullptr,
     false},
    {actCut, QT_TRANSLATE_NOOP("quillo::TMainActions", "Cut"),
     QT_TRANSLATE_NOOP("quillo::TMainActions", "C&ut"), "catEdit", -1, nullptr, false},
    {actCopy, QT_TRANSLATE_NOOP("quillo::TMainActions", "Copy"),
     QT_TRANSLATE_NOOP("quillo::TMainActions", "&Copy"), "catEdit", -1, nullptr, false},
    {actPaste, QT_TRANSLATE_NOOP("quillo::TMainActions", "Paste"),
     QT_TRANSLATE_NOOP("quillo::TMainActions", "&Paste"), "catEdit", -1, nullptr, false},
    {actSelectAll, QT_TRANSLATE_NOOP("quillo::TMainActions", "Select All"),
     QT_TRANSLATE_NOOP("quillo::TMainActions", "&Select All"), "catEdit", -1, nullptr, false},
    {actInvertSelection, QT_TRANSLATE_NOOP("quillo::TMainActions", "Invert Selection"),
     QT_TRANSLATE_NOOP("quillo::TMainActions", "I&nvert Selection"), "catEdit", -1, nullptr, false},
    {actClearSelection, QT_TRANSLATE_NOOP("quillo::TMainActions", "Clear Selection"),
     QT_TRANSLATE_NOOP("quillo::TMainActions", "C&lear Selection"), "catEdit", -1, nullptr, false},
    {actExit, QT_TRANSLATE_NOOP("quillo::TMainActions", "E&xit"),
     QT_TRANSLATE_NOOP("quillo::TMainActions", "E&xit"), "catFile", -1, nullptr, false},
    {actCreateAsWebPage, QT_TRANSLATE_NOOP("quillo::TMainActions", "Create as Web Page..."),
     QT_TRANSLATE_NOOP("quillo::TMainActions", "&Create as Web Page..."), "catAlbum", 5, nullptr,
     false},
    {actSendByEmail, QT_TRANSLATE_NOOP("quillo::TMainActions", "Send by E-mail..."),
     QT_TRANSLATE_NOOP("quillo::TMainActions", "&Send by E-mail..."), "catAlbum", 6, nullptr,
     false},
    {actBurnOnCD, QT_TRANSLATE_NOOP("quillo::TMainActions", "Burn on CD..."),
     QT_TRANSLATE_NOOP("quillo::TMainActions", "&Burn on CD..."), "catAlbum", -1, nullptr, false},
    {actSearchPictures, QT_TRANSLATE_NOOP("quillo::TMainActions", "Search Pictures..."),
     QT_TRANSLATE_NOOP("quillo::TMainActions", "Se&arch Pictures..."), "catAlbum", -1, nullptr,
     false},
    {actEditDescription, QT_TRANSLATE_NOOP("quillo::TMainActions", "Edit Description..."),
     QT_TRANSLATE_NOOP("quillo::TMainActions", "&Edit Description..."), "catAlbum", -1, nullptr,
     false},
    {actDeleteAlbum, QT_TRANSLATE_NOOP("quillo::TMainActions", "Delete Album"),
     QT_TRANSLATE_NOOP("quillo::TMainActions", "&Delete Album"), "catAlbum", 4, nullptr, false},
    {actRepairAlbum, QT_TRANSLATE_NOOP("quillo::TMainActions", "Repair Album"),
     QT_TRANSLATE_NOOP("quillo::TMainActions", "&Repair Album"), "catAlbum", -1, nullptr, false},
    {actViewBrowser, QT_TRANSLATE_NOOP("quillo::TMainActions", "Browser"),
     QT_TRANSLATE_NOOP("quillo::TMainActions", "&Browser"), "catView", -1, nullptr, true},
    {actViewSearchPanel, QT_TRANSLATE_NOOP("quillo::TMainActions", "Search Panel"),
     QT_TRANSLATE_NOOP("quillo::TMainActions", "S&earch Panel"), "catView", -1, nullptr, true},
    {actViewAlbumDescription, QT_TRANSLATE_NOOP("quillo::TMainActions", "Album Description..."),
     QT_TRANSLATE_NOOP("quillo::TMainActions", "&Album Description..."), "catView", -1, nullptr,
     false},
    {actViewPreviousAlbum, QT_TRANSLATE_NOOP("quillo::TMainActions", "Previous Album"),
     QT_TRANSLATE_NOOP("quillo::TMainActions", "&Previous Album"), "catView", -1, nullptr, false},
    {actViewNextAlbum, QT_TRANSLATE_NOOP("quillo::TMainActions", "Next Album"),
     QT_TRANSLATE_NOOP("quillo::TMainActions", "&Next Album"), "catView", -1, nullptr, false},
    {actViewStatusBar, QT_TRANSLATE_NOOP("quillo::TMainActions", "Status Bar"),
     QT_TRANSLATE_NOOP("quillo::TMainActions", "Stat&us Bar"), "catView", -1, nullptr, true},
    {actViewToolbar, QT_TRANSLATE_NOOP("quillo::TMainActions", "Toolbar"),
     QT_TRANSLATE_NOOP("quillo::TMainActions", "T&oolbar"), "catView", -1, nullptr, true},
    {actHelpContents, QT_TRANSLATE_NOOP("quillo::TMainActions", "Help Contents"),
     QT_TRANSLATE_NOOP("quillo::TMainActions", "&Help Contents"), "catHelp", -1, "F1", false},
    {actHelpProductHomePage, QT_TRANSLATE_NOOP("quillo::TMainActions", "Product Home Page"),
     QT_TRANSLATE_NOOP("quillo::TMainActions", "&Product Home Page"), "catHelp", -1, nullptr,
     false},
    {actHelpCompanyHomePage, QT_TRANSLATE_NOOP("quillo::TMainActions", "Company Home Page"),
     QT_TRANSLATE_NOOP("quillo::TMainActions", "&Company Home Page"), "catHelp", -1, nullptr,
     false},
    {actHelpTechSupport, QT_TRANSLATE_NOOP("quillo::TMainActions", "Contact Support..."),
     QT_TRANSLATE_NOOP("quillo::TMainActions", "C&ontact Support..."), "catHelp", -1, nullptr,
     false},
    {actHelpAbout, QT_TRANSLATE_NOOP("quillo::TMainActions", "About..."),
     QT_TRANSLATE_NOOP("quillo::TMainActions", "&About..."), "catHelp", -1, nullptr, false},
    {actLighten, QT_TRANSLATE_NOOP("quillo::TMainActions", "Lighten"),
     QT_TRANSLATE_NOOP("quillo::TMainActions", "&Lighten"), "catFilters", -1, nullptr, false},
    {actDarken, QT_TRANSLATE_NOOP("quillo::TMainActions", "Darken"),
     QT_TRANSLATE_NOOP("quillo::TMainActions", "&Darken"), "catFilters", -1, nullptr, false},
    {actMoreContrast, QT_TRANSLATE_NOOP("quillo::TMainActions", "More Contrast"),
     QT_TRANSLATE_NOOP("quillo::TMainActions", "&More Contrast"), "catFilters", -1, nullptr, false},
    {actLessContrast, QT_TRANSLATE_NOOP("quillo::TMainActions", "Less Contrast"),
     QT_TRANSLATE_NOOP("quillo::TMainActions", "L&ess Contrast"), "catFilters", -1, nullptr, false},
    {actSoften, QT_TRANSLATE_NOOP("quillo::TMainActions", "Soften"),
     QT_TRANSLATE_NOOP("quillo::TMainActions", "&Soften"), "catFilters", -1, nullptr, false},
    {actSharpen, QT_TRANSLATE_NOOP("quillo::TMainActions", "Sharpen"),
     QT_TRANSLATE_NOOP("quillo::TMainActions", "S&harpen"), "catFilters", -1, nullptr, false},
    {actBlur, QT_TRANSLATE_NOOP("quillo::TMainActions", "Blur"),
     QT_TRANSLATE_NOOP("quillo::TMainActions", "&Blur"), "catFilters", -1, nullptr, false},
    {actGrayScale, QT_TRANSLATE_NOOP("quillo::TMainActions", "Gray Scale"),
     QT_TRANSLATE_NOOP("quillo::TMainActions", "&Gray Scale"), "catFilters", -1, nullptr, false},
    {actAutoLevels, QT_TRANSLATE_NOOP("quillo::TMainActions", "Auto Levels"),
     QT_TRANSLATE_NOOP("quillo::TMainActions", "&Auto Levels"), "catFilters", -1, nullptr, false},
    {actResizeAndRotate, QT_TRANSLATE_NOOP("quillo::TMainActions", "Resize and Rotate..."),
     QT_TRANSLATE_NOOP("quillo::TMainActions", "&Resize and Rotate..."), "catFilters", -1, nullptr,
     false},
    {actCaptureScreen, QT_TRANSLATE_NOOP("quillo::TMainActions", "Capture Screen or Window..."),
     QT_TRANSLATE_NOOP("quillo::TMainActions", "&Capture Screen or Window..."), "catImage", -1,
     nullptr, false},
    {actAcquire, QT_TRANSLATE_NOOP("quillo::TMainActions", "Get from Scanner or Camera..."),
     QT_TRANSLATE_NOOP("quillo::TMainActions", "&Get from Scanner or Camera..."), "catImage", -1,
     nullptr, false},
    {actFindPicture, QT_TRANSLATE_NOOP("quillo::TMainActions", "Find Picture"), nullptr, nullptr,
     -1, nullptr, false},
    {actSettings, QT_TRANSLATE_NOOP("quillo::TMainActions", "Settings..."),
     QT_TRANSLATE_NOOP("quillo::TMainActions", "S&ettings..."), "catFile", -1, nullptr, false},
    {actSmallThumbs, QT_TRANSLATE_NOOP("quillo::TMainActions", "Small (32x32)"),
     QT_TRANSLATE_NOOP("quillo::TMainActions", "&Small (32x32)"), "catViewThumbSize", -1, nullptr,
     true},
    {actMediumThumbs, QT_TRANSLATE_NOOP("quillo::TMainActions", "Medium (64x64)"),
     QT_TRANSLATE_NOOP("quillo::TMainActions", "&Medium (64x64)"), "catViewThumbSize", -1, nullptr,
     true},
    {actLargeThumbs, QT_TRANSLATE_NOOP("quillo::TMainActions", "Large (128x128)"),
     QT_TRANSLATE_NOOP("quillo::TMainActions", "&Large (128x128)"), "catViewThumbSize", -1, nullptr,
     true},
    {actByDate, QT_TRANSLATE_NOOP("quillo::TMainActions", "By Date"),
     QT_TRANSLATE_NOOP("quillo::TMainActions", "&By Date"), "catSortPictures", -1, nullptr, false},
    {actByName, QT_TRANSLATE_NOOP("quillo::TMainActions", "By Name"),
     QT_TRANSLATE_NOOP("quillo::TMainActions", "B&y Name"), "catSortPictures", -1, nullptr, false},
    {actBySize, QT_TRANSLATE_NOOP("quillo::TMainActions", "By Size"),
     QT_TRANSLATE_NOOP("quillo::TMainActions", "By &Size"), "catSortPictures", -1, nullptr, false},
    {actCreateAlbumFromSearch,
     QT_TRANSLATE_NOOP("quillo::TMainActions", "Create Album From Search..."), nullptr, "catSearch",
     -1, nullptr, false},
    {actClearSearchResults, QT_TRANSLATE_NOOP("quillo::TMainActions", "Clear Search Results"),
     nullptr, "catSearch", -1, nullptr, false},
    {actRefresh, QT_TRANSLATE_NOOP("quillo::TMainActions", "Refresh"),
     QT_TRANSLATE_NOOP("quillo::TMainActions", "&Refresh"), "catView", -1, nullptr, false},
};
// Catches a forgotten or surplus row when compiling. Two rows in the wrong order pass here and are
// found by the assertion in the constructor.
static_assert(std::size(kActions) == Count, "one entry per command");

// The commands that have a desktop-wide key: the platform's bindings for it (all of them, the
// first shown in the menus), so that the keys are those of the programs next to this one.
const struct {
    Id id;
    // setShortcuts replaces any key the table gave, so the rows of these commands carry no key
    // text of their own.
    QKeySequence::StandardKey key;
} kStandardKeys[] = {
    {actNewPhotoAlbum, QKeySequence::New}, {actImportPhotoAlbum, QKeySequence::Open},
    {actCut, QKeySequence::Cut},           {actCopy, QKeySequence::Copy},
    {actPaste, QKeySequence::Paste},       {actSelectAll, QKeySequence::SelectAll},
    {actExit, QKeySequence::Quit},         {actDeleteImage, QKeySequence::Delete},
    {actRefresh, QKeySequence::Refresh},
};

// Changing a caption makes every menu that shows it lay out again: only when it differs.
void setText(QAction* Action, const QString& Text) {
    if (Action->text() != Text) Action->setText(Text);
}

// The index is not checked: Which must be a real command, and kSeparator, being equal to Count,
// would read past the end of the table.
const TActionDef& def(Id id) {
    // The table is in the order of the ids (checked when the actions are made).
    return kActions[id];
}

// The toolbar images 0-6.
constexpr TResource kToolbarImages[] = {
    TResource::ToolDelete,   TResource::ToolRename,      TResource::ToolViewEdit,
    TResource::ToolNewAlbum, TResource::ToolDeleteAlbum, TResource::ToolWebPage,
    TResource::ToolEmail,
};

// An item list of a menu: an action, or a separator (Count).
constexpr Id kSeparator = Count;

// Appends to what the menu already holds, so a menu can be filled in several calls with submenus
// added in between. The menu does not take over the actions, which lets one action stand in
// several menus.
void fill(QMenu* menu, const std::array<QAction*, Count>& actions, std::initializer_list<Id> ids) {
    for (Id id : ids) {
        // Tested before the array is used: kSeparator is Count, one past the last valid index.
        if (id == kSeparator)
            menu->addSeparator();
        else
            menu->addAction(actions[id]);
    }
}

} // namespace

// The order of the steps matters: the first loop fills FActions, and the standard keys and popup
// menus after it index that array. The actions are children of this object and this object is a
// child of Window, so they all go when the window is destroyed.
TMainActions::TMainActions(QWidget* Window) : QObject(Window) {
    setObjectName(QStringLiteral("ActionManager1"));
    for (int i = 0; i < Count; ++i) {
        const TActionDef& d = kActions[i];
        // def() depends on this match: the row of actRenameImage has index 8, so its id must be 8
        // too. Builds with QT_NO_DEBUG leave the check out.
        Q_ASSERT(d.id == i);
        // The menu text carries the access key. The rows without one, such as actFindPicture,
        // belong to commands that stand only in popup menus; they show the plain caption.
        auto* a = new QAction(tr(d.menuText ? d.menuText : d.caption), this);
        a->setObjectName(QString::fromLatin1(Name(d.id)));
        // Caption() reads the table, not FActions, so it can be used here before the action is
        // stored. It also takes out the access key sign, which has no meaning in a tool tip or the
        // status bar.
        const QString hint = Caption(d.id);
        a->setToolTip(hint);
        a->setStatusTip(hint);
        if (d.image >= 0) a->setIcon(ToolbarIcon(d.image));
        if (d.shortcut) a->setShortcut(QKeySequence(QString::fromLatin1(d.shortcut)));
        a->setCheckable(d.checkable);
        // A shortcut works only while its action belongs to a widget. Adding each action to the
        // window makes its key work even before the main menu is built.
        Window->addAction(a);
        FActions[i] = a;
    }
    // On a platform without a binding for a standard key the action ends up with an empty list.
    // The two checks that follow look for just that.
    for (const auto& k : kStandardKeys)
        FActions[k.id]->setShortcuts(k.key);
    // A platform without a quit or refresh key (the Windows scheme some platform plugins
    // report) still gets the ones of the Linux desktops.
    if (FActions[actExit]->shortcuts().isEmpty())
        FActions[actExit]->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Q));
    if (FActions[actRefresh]->shortcuts().isEmpty())
        FActions[actRefresh]->setShortcut(QKeySequence(Qt::Key_F5));
    // Delete means "delete the picture" in a picture list but "delete the album" in the album
    // list: each list handles the key itself, and the menus only show it here.
    FActions[actDeleteImage]->setShortcutContext(Qt::WidgetShortcut);
    // Hiding the action removes it from both Filters menus at once while its id and row stay in
    // place. Apply sets only whether it is enabled, so it remains hidden. The separator before it
    // then stands last, and QMenu by default does not show a separator at the end.
    FActions[actResizeAndRotate]->setVisible(false);
    CreatePopupMenus(Window);
}

TMainActions::~TMainActions() = default;

// The category names are internal keys: they are not marked for translation and are returned as
// they stand. A command without a category, such as actFindPicture, gives an empty string.
QString TMainActions::Category(MainAction::Id Which) const {
    const char* c = def(Which).category;
    return c ? QString::fromLatin1(c) : QString();
}

// Gives -1 for a command without a picture. The value can be passed to ToolbarIcon as it is, which
// answers -1 with an empty icon.
int TMainActions::ImageIndex(MainAction::Id Which) const {
    return def(Which).image;
}

// Translates first and removes the access key sign afterwards, since a translation may put it
// before another letter: "E&xit" becomes "Exit". The trailing dots stay. The text comes from the
// table, so a caption set later by Apply is not seen here.
QString TMainActions::Caption(MainAction::Id Which) const {
    return tr(def(Which).caption).remove(QLatin1Char('&'));
}

QIcon TMainActions::ToolbarIcon(int Index) {
    // The table of pictures has seven entries, so 0 to 6 are valid; any other index gives a null
    // icon.
    if (Index < 0 || Index >= int(std::size(kToolbarImages))) return {};
    return LoadIconResource(kToolbarImages[Index]);
}

// Appends its menus to the bar without clearing it, so a second call on the same bar would show
// them twice. The bar owns the menus, while the actions stay with this object and are shared with
// the popup menus and the toolbar.
void TMainActions::BuildMainMenu(QMenuBar* Bar) {
    const auto& a = FActions;
    QMenu* file = Bar->addMenu(tr("&File"));
    file->setObjectName(QStringLiteral("mnuFile"));
    fill(file, a,
         {actNewPhotoAlbum, actImportPhotoAlbum, actExportPhotoAlbum, kSeparator, actSettings,
          kSeparator, actPrint, kSeparator, actExit});

    QMenu* edit = Bar->addMenu(tr("&Edit"));
    edit->setObjectName(QStringLiteral("mnuEdit"));
    fill(edit, a,
         {actCut, actCopy, actPaste, kSeparator, actSelectAll, actInvertSelection,
          actClearSelection, kSeparator, actSearchAlbums});

    QMenu* image = Bar->addMenu(tr("&Image"));
    image->setObjectName(QStringLiteral("mnuImage"));
    fill(image, a,
         {actAddToAlbum, actDeleteImage, actRenameImage, kSeparator, actViewEditImage, actEditImage,
          actProperties});
    // addMenu places the submenu at the present end of the Image menu. The remaining items
    // therefore follow in a second fill call; added earlier, they would stand above Filters.
    QMenu* filters = image->addMenu(tr("&Filters"));
    // CreatePopupMenus has the same list for the picture popup menu, so a filter added here must
    // be added there as well.
    fill(filters, a,
         {actLighten, actDarken, actMoreContrast, actLessContrast, actSoften, actSharpen,
          kSeparator, actBlur, actGrayScale, actAutoLevels, kSeparator, actResizeAndRotate});
    fill(image, a, {actSetAsWallpaper, kSeparator, actCaptureScreen, actAcquire});

    QMenu* album = Bar->addMenu(tr("&Album"));
    album->setObjectName(QStringLiteral("mnuAlbum"));
    fill(album, a,
         {actCreateAsWebPage, actSendByEmail, actBurnOnCD, kSeparator, actSearchPictures,
          actEditDescription, kSeparator, actDeleteAlbum, actRepairAlbum});

    QMenu* view = Bar->addMenu(tr("&View"));
    view->setObjectName(QStringLiteral("mnuView"));
    fill(view, a, {actViewBrowser, actViewSearchPanel});
    fill(view->addMenu(tr("&Sort Pictures")), a, {actByDate, actByName, actBySize});
    // No QActionGroup is made for the three sizes here, so a click on one does not untick the
    // others by itself. Apply sets the ticks from Update.Checked.
    fill(view->addMenu(tr("&Thumb Size")), a, {actSmallThumbs, actMediumThumbs, actLargeThumbs});
    // The leading separator sets the two submenus apart from the commands below them.
    fill(view, a,
         {kSeparator, actRefresh, kSeparator, actViewAlbumDescription, actViewPreviousAlbum,
          actViewNextAlbum, kSeparator, actViewStatusBar, actViewToolbar});

    QMenu* help = Bar->addMenu(tr("&Help"));
    help->setObjectName(QStringLiteral("mnuHelp"));
    fill(help, a,
         {actHelpContents, kSeparator, actHelpProductHomePage, actHelpCompanyHomePage,
          actHelpTechSupport, kSeparator, actHelpAbout});
}

// Adds the same actions as the menus, so icon, tool tip and enabled state come from them. The
// order of the buttons is the list below, not the order of the picture indexes.
void TMainActions::BuildToolbar(QToolBar* Bar) {
    Bar->setIconSize(QSize(24, 24));
    Bar->setToolButtonStyle(Qt::ToolButtonIconOnly);
    Bar->setMovable(false);
    Bar->setFloatable(false);
    for (Id id : {actDeleteImage, actRenameImage, actViewEditImage, kSeparator, actNewPhotoAlbum,
                  actDeleteAlbum, kSeparator, actCreateAsWebPage, actSendByEmail}) {
        // A separator has no action, so it is dealt with before FActions is indexed; its id would
        // lie past the end of the array.
        if (id == kSeparator) {
            Bar->addSeparator();
            continue;
        }
        Bar->addAction(FActions[id]);
        // The tool bar makes the button itself when the action is added, so it can only be fetched
        // and sized afterwards. The size of 31 x 30 leaves a few pixels around the 24 x 24 icon.
        if (auto* button = qobject_cast<QToolButton*>(Bar->widgetForAction(FActions[id]))) {
            button->setFixedSize(31, 30);
            button->setAutoRaise(true);
        }
    }
}

// Needs a complete FActions, hence the call at the end of the constructor. The menus are children
// of Window, which deletes them. Nothing is shown or connected here; other code opens them through
// the members.
void TMainActions::CreatePopupMenus(QWidget* Window) {
    const auto& a = FActions;
    pmImageViewer = new QMenu(Window);
    pmImageViewer->setObjectName(QStringLiteral("pmImageViewer"));
    fill(pmImageViewer, a,
         {actCut, actCopy, actPaste, kSeparator, actAddToAlbum, actDeleteImage, actRenameImage,
          kSeparator, actViewEditImage, actEditImage, actProperties});
    QMenu* filters = pmImageViewer->addMenu(tr("&Filters"));
    fill(filters, a,
         {actLighten, actDarken, actMoreContrast, actLessContrast, actSoften, actSharpen,
          kSeparator, actBlur, actGrayScale, actAutoLevels, kSeparator, actResizeAndRotate});
    // Called after the submenu is added, so these items stand below Filters.
    fill(pmImageViewer, a,
         {actSetAsWallpaper, kSeparator, actSelectAll, actInvertSelection, actClearSelection});
    // The default action is only drawn with emphasis, to show what the main command is. It does
    // not make a double click in the list run it.
    pmImageViewer->setDefaultAction(a[actViewEditImage]);

    pmSearchList = new QMenu(Window);
    pmSearchList->setObjectName(QStringLiteral("pmSearchList"));
    fill(pmSearchList, a,
         {actFindPicture, kSeparator, actCopy, actSelectAll, actInvertSelection, actClearSelection,
          kSeparator, actCreateAlbumFromSearch, actClearSearchResults});
    pmSearchList->setDefaultAction(a[actFindPicture]);

    pmAlbumList = new QMenu(Window);
    pmAlbumList->setObjectName(QStringLiteral("pmAlbumList"));
    // The list of the Album menu without actRepairAlbum, which is reached only from the menu bar.
    fill(pmAlbumList, a,
         {actCreateAsWebPage, actSendByEmail, actBurnOnCD, kSeparator, actSearchPictures,
          actEditDescription, kSeparator, actDeleteAlbum});

    pmBrowser = new QMenu(Window);
    pmBrowser->setObjectName(QStringLiteral("pmBrowser"));
    // The single item's text is replaced by Apply with the caption from its Update.
    fill(pmBrowser, a, {actNewAlbumFromFolder});
}

// Brings the actions in line with a state worked out by the caller. The arrays of Update are
// indexed by command id, and one call reaches the menus, the toolbar and the shortcuts, since a
// disabled action does not answer its key either.
void TMainActions::Apply(const TActionUpdate& Update) {
    for (int i = 0; i < Count; ++i) {
        // The values in Update for this command are ignored. It keeps the state it has, and a
        // newly made QAction is enabled.
        if (i == actFindPicture) continue;
        QAction* a = FActions[i];
        a->setEnabled(Update.Enabled[i]);
        // setChecked emits toggled() when the tick changes but never triggered(), so a handler
        // connected to triggered() does not run from here.
        if (a->isCheckable()) a->setChecked(Update.Checked[i]);
    }
    // Only the text changes; the tool tip and status tip keep the caption that the constructor set
    // from the table.
    setText(FActions[actNewAlbumFromFolder], Update.NewAlbumFromFolderCaption);
    QAction* addTo = FActions[actAddToAlbum];
    addTo->setVisible(Update.AddToAlbumVisible);
    // The caption is read only while the command is visible, so the caller may leave it unset
    // otherwise. A hidden command keeps its last text.
    if (Update.AddToAlbumVisible) setText(addTo, Update.AddToAlbumCaption);
}

} // namespace quillo
