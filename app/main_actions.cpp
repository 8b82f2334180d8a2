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

struct TActionDef {
    Id id;
    const char* caption;  // the command's caption, also its hint
    const char* menuText; // the same with the access key of the main menu; null: as caption
    const char* category; // null: none
    int image;            // toolbar image index, -1 for none
    const char* shortcut; // portable key text; null: none
    bool checkable;
};

const TActionDef kActions[] = {
    {actNewPhotoAlbum, "New Photo Album", "&New Photo Album", "catFile", 3, nullptr, false},
    {actNewAlbumFromFolder, "Create Album from this Folder...", nullptr, nullptr, -1, nullptr,
     false},
    {actImportPhotoAlbum, "Import Photo Album...", "I&mport Photo Album...", "catFile", -1, nullptr,
     false},
    {actExportPhotoAlbum, "Export Photo Album...", "Exp&ort Photo Album...", "catFile", -1, nullptr,
     false},
    {actSearchAlbums, "Search Albums...", "S&earch Albums...", "catEdit", -1, "Ctrl+F", false},
    {actPrint, "Print...", "Pr&int...", "catFile", -1, nullptr, false},
    {actAddToAlbum, "Add to Album", "&Add to Album", "catImage", -1, nullptr, false},
    {actDeleteImage, "Delete...", "&Delete...", "catImage", 0, nullptr, false},
    {actRenameImage, "Rename...", "&Rename...", "catImage", 1, "F2", false},
    {actViewEditImage, "View and Edit...", "&View and Edit...", "catImage", 2, nullptr, false},
    {actEditImage, "Edit with External Editor...", "Ed&it with External Editor...", "catImage", -1,
     nullptr, false},
    {actProperties, "Properties...", "&Properties...", "catImage", -1, nullptr, false},
    {actSetAsWallpaper, "Set as Wallpaper", "S&et as Wallpaper", "catImage", -1, nullptr, false},
    {actCut, "Cut", "C&ut", "catEdit", -1, nullptr, false},
    {actCopy, "Copy", "&Copy", "catEdit", -1, nullptr, false},
    {actPaste, "Paste", "&Paste", "catEdit", -1, nullptr, false},
    {actSelectAll, "Select All", "&Select All", "catEdit", -1, nullptr, false},
    {actInvertSelection, "Invert Selection", "I&nvert Selection", "catEdit", -1, nullptr, false},
    {actClearSelection, "Clear Selection", "C&lear Selection", "catEdit", -1, nullptr, false},
    {actExit, "E&xit", "E&xit", "catFile", -1, nullptr, false},
    {actCreateAsWebPage, "Create as Web Page...", "&Create as Web Page...", "catAlbum", 5, nullptr,
     false},
    {actSendByEmail, "Send by E-mail...", "&Send by E-mail...", "catAlbum", 6, nullptr, false},
    {actBurnOnCD, "Burn on CD...", "&Burn on CD...", "catAlbum", -1, nullptr, false},
    {actSearchPictures, "Search Pictures...", "Se&arch Pictures...", "catAlbum", -1, nullptr,
     false},
    {actEditDescription, "Edit Description...", "&Edit Description...", "catAlbum", -1, nullptr,
     false},
    {actDeleteAlbum, "Delete Album", "&Delete Album", "catAlbum", 4, nullptr, false},
    {actRepairAlbum, "Repair Album", "&Repair Album", "catAlbum", -1, nullptr, false},
    {actViewBrowser, "Browser", "&Browser", "catView", -1, nullptr, true},
    {actViewSearchPanel, "Search Panel", "S&earch Panel", "catView", -1, nullptr, true},
    {actViewAlbumDescription, "Album Description...", "&Album Description...", "catView", -1,
     nullptr, false},
    {actViewPreviousAlbum, "Previous Album", "&Previous Album", "catView", -1, nullptr, false},
    {actViewNextAlbum, "Next Album", "&Next Album", "catView", -1, nullptr, false},
    {actViewStatusBar, "Status Bar", "Stat&us Bar", "catView", -1, nullptr, true},
    {actViewToolbar, "Toolbar", "T&oolbar", "catView", -1, nullptr, true},
    {actHelpContents, "Help Contents", "&Help Contents", "catHelp", -1, "F1", false},
    {actHelpProductHomePage, "Product Home Page", "&Product Home Page", "catHelp", -1, nullptr,
     false},
    {actHelpCompanyHomePage, "Company Home Page", "&Company Home Page", "catHelp", -1, nullptr,
     false},
    {actHelpTechSupport, "Contact Support...", "C&ontact Support...", "catHelp", -1, nullptr,
     false},
    {actHelpAbout, "About...", "&About...", "catHelp", -1, nullptr, false},
    {actLighten, "Lighten", "&Lighten", "catFilters", -1, nullptr, false},
    {actDarken, "Darken", "&Darken", "catFilters", -1, nullptr, false},
    {actMoreContrast, "More Contrast", "&More Contrast", "catFilters", -1, nullptr, false},
    {actLessContrast, "Less Contrast", "L&ess Contrast", "catFilters", -1, nullptr, false},
    {actSoften, "Soften", "&Soften", "catFilters", -1, nullptr, false},
    {actSharpen, "Sharpen", "S&harpen", "catFilters", -1, nullptr, false},
    {actBlur, "Blur", "&Blur", "catFilters", -1, nullptr, false},
    {actGrayScale, "Gray Scale", "&Gray Scale", "catFilters", -1, nullptr, false},
    {actAutoLevels, "Auto Levels", "&Auto Levels", "catFilters", -1, nullptr, false},
    {actResizeAndRotate, "Resize and Rotate...", "&Resize and Rotate...", "catFilters", -1, nullptr,
     false},
    {actCaptureScreen, "Capture Screen or Window...", "&Capture Screen or Window...", "catImage",
     -1, nullptr, false},
    {actAcquire, "Get from Scanner or Camera...", "&Get from Scanner or Camera...", "catImage", -1,
     nullptr, false},
    {actFindPicture, "Find Picture", nullptr, nullptr, -1, nullptr, false},
    {actSettings, "Settings...", "S&ettings...", "catFile", -1, nullptr, false},
    {actSmallThumbs, "Small (32x32)", "&Small (32x32)", "catViewThumbSize", -1, nullptr, true},
    {actMediumThumbs, "Medium (64x64)", "&Medium (64x64)", "catViewThumbSize", -1, nullptr, true},
    {actLargeThumbs, "Large (128x128)", "&Large (128x128)", "catViewThumbSize", -1, nullptr, true},
    {actByDate, "By Date", "&By Date", "catSortPictures", -1, nullptr, false},
    {actByName, "By Name", "B&y Name", "catSortPictures", -1, nullptr, false},
    {actBySize, "By Size", "By &Size", "catSortPictures", -1, nullptr, false},
    {actCreateAlbumFromSearch, "Create Album From Search...", nullptr, "catSearch", -1, nullptr,
     false},
    {actClearSearchResults, "Clear Search Results", nullptr, "catSearch", -1, nullptr, false},
    {actRefresh, "Refresh", "&Refresh", "catView", -1, nullptr, false},
};
static_assert(std::size(kActions) == Count, "one entry per command");

// The commands that have a desktop-wide key: the platform's bindings for it (all of them, the
// first shown in the menus), so that the keys are those of the programs next to this one.
const struct {
    Id id;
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

void fill(QMenu* menu, const std::array<QAction*, Count>& actions, std::initializer_list<Id> ids) {
    for (Id id : ids) {
        if (id == kSeparator)
            menu->addSeparator();
        else
            menu->addAction(actions[id]);
    }
}

} // namespace

TMainActions::TMainActions(QWidget* Window) : QObject(Window) {
    setObjectName(QStringLiteral("ActionManager1"));
    for (int i = 0; i < Count; ++i) {
        const TActionDef& d = kActions[i];
        Q_ASSERT(d.id == i);
        auto* a = new QAction(QString::fromUtf8(d.menuText ? d.menuText : d.caption), this);
        a->setObjectName(QString::fromLatin1(Name(d.id)));
        const QString hint = Caption(d.id);
        a->setToolTip(hint);
        a->setStatusTip(hint);
        if (d.image >= 0) a->setIcon(ToolbarIcon(d.image));
        if (d.shortcut) a->setShortcut(QKeySequence(QString::fromLatin1(d.shortcut)));
        a->setCheckable(d.checkable);
        Window->addAction(a);
        FActions[i] = a;
    }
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
    FActions[actResizeAndRotate]->setVisible(false);
    CreatePopupMenus(Window);
}

TMainActions::~TMainActions() = default;

QString TMainActions::Category(MainAction::Id Which) const {
    const char* c = def(Which).category;
    return c ? QString::fromLatin1(c) : QString();
}

int TMainActions::ImageIndex(MainAction::Id Which) const {
    return def(Which).image;
}

QString TMainActions::Caption(MainAction::Id Which) const {
    return QString::fromUtf8(def(Which).caption).remove(QLatin1Char('&'));
}

QIcon TMainActions::ToolbarIcon(int Index) {
    if (Index < 0 || Index >= int(std::size(kToolbarImages))) return {};
    return LoadIconResource(kToolbarImages[Index]);
}

void TMainActions::BuildMainMenu(QMenuBar* Bar) {
    const auto& a = FActions;
    QMenu* file = Bar->addMenu(QStringLiteral("&File"));
    file->setObjectName(QStringLiteral("mnuFile"));
    fill(file, a,
         {actNewPhotoAlbum, actImportPhotoAlbum, actExportPhotoAlbum, kSeparator, actSettings,
          kSeparator, actPrint, kSeparator, actExit});

    QMenu* edit = Bar->addMenu(QStringLiteral("&Edit"));
    edit->setObjectName(QStringLiteral("mnuEdit"));
    fill(edit, a,
         {actCut, actCopy, actPaste, kSeparator, actSelectAll, actInvertSelection,
          actClearSelection, kSeparator, actSearchAlbums});

    QMenu* image = Bar->addMenu(QStringLiteral("&Image"));
    image->setObjectName(QStringLiteral("mnuImage"));
    fill(image, a,
         {actAddToAlbum, actDeleteImage, actRenameImage, kSeparator, actViewEditImage, actEditImage,
          actProperties});
    QMenu* filters = image->addMenu(QStringLiteral("&Filters"));
    fill(filters, a,
         {actLighten, actDarken, actMoreContrast, actLessContrast, actSoften, actSharpen,
          kSeparator, actBlur, actGrayScale, actAutoLevels, kSeparator, actResizeAndRotate});
    fill(image, a, {actSetAsWallpaper, kSeparator, actCaptureScreen, actAcquire});

    QMenu* album = Bar->addMenu(QStringLiteral("&Album"));
    album->setObjectName(QStringLiteral("mnuAlbum"));
    fill(album, a,
         {actCreateAsWebPage, actSendByEmail, actBurnOnCD, kSeparator, actSearchPictures,
          actEditDescription, kSeparator, actDeleteAlbum, actRepairAlbum});

    QMenu* view = Bar->addMenu(QStringLiteral("&View"));
    view->setObjectName(QStringLiteral("mnuView"));
    fill(view, a, {actViewBrowser, actViewSearchPanel});
    fill(view->addMenu(QStringLiteral("&Sort Pictures")), a, {actByDate, actByName, actBySize});
    fill(view->addMenu(QStringLiteral("&Thumb Size")), a,
         {actSmallThumbs, actMediumThumbs, actLargeThumbs});
    fill(view, a,
         {kSeparator, actRefresh, kSeparator, actViewAlbumDescription, actViewPreviousAlbum,
          actViewNextAlbum, kSeparator, actViewStatusBar, actViewToolbar});

    QMenu* help = Bar->addMenu(QStringLiteral("&Help"));
    help->setObjectName(QStringLiteral("mnuHelp"));
    fill(help, a,
         {actHelpContents, kSeparator, actHelpProductHomePage, actHelpCompanyHomePage,
          actHelpTechSupport, kSeparator, actHelpAbout});
}

void TMainActions::BuildToolbar(QToolBar* Bar) {
    Bar->setIconSize(QSize(24, 24));
    Bar->setToolButtonStyle(Qt::ToolButtonIconOnly);
    Bar->setMovable(false);
    Bar->setFloatable(false);
    for (Id id : {actDeleteImage, actRenameImage, actViewEditImage, kSeparator, actNewPhotoAlbum,
                  actDeleteAlbum, kSeparator, actCreateAsWebPage, actSendByEmail}) {
        if (id == kSeparator) {
            Bar->addSeparator();
            continue;
        }
        Bar->addAction(FActions[id]);
        if (auto* button = qobject_cast<QToolButton*>(Bar->widgetForAction(FActions[id]))) {
            button->setFixedSize(31, 30);
            button->setAutoRaise(true);
        }
    }
}

void TMainActions::CreatePopupMenus(QWidget* Window) {
    const auto& a = FActions;
    pmImageViewer = new QMenu(Window);
    pmImageViewer->setObjectName(QStringLiteral("pmImageViewer"));
    fill(pmImageViewer, a,
         {actCut, actCopy, actPaste, kSeparator, actAddToAlbum, actDeleteImage, actRenameImage,
          kSeparator, actViewEditImage, actEditImage, actProperties});
    QMenu* filters = pmImageViewer->addMenu(QStringLiteral("&Filters"));
    fill(filters, a,
         {actLighten, actDarken, actMoreContrast, actLessContrast, actSoften, actSharpen,
          kSeparator, actBlur, actGrayScale, actAutoLevels, kSeparator, actResizeAndRotate});
    fill(pmImageViewer, a,
         {actSetAsWallpaper, kSeparator, actSelectAll, actInvertSelection, actClearSelection});
    pmImageViewer->setDefaultAction(a[actViewEditImage]);

    pmSearchList = new QMenu(Window);
    pmSearchList->setObjectName(QStringLiteral("pmSearchList"));
    fill(pmSearchList, a,
         {actFindPicture, kSeparator, actCopy, actSelectAll, actInvertSelection, actClearSelection,
          kSeparator, actCreateAlbumFromSearch, actClearSearchResults});
    pmSearchList->setDefaultAction(a[actFindPicture]);

    pmAlbumList = new QMenu(Window);
    pmAlbumList->setObjectName(QStringLiteral("pmAlbumList"));
    fill(pmAlbumList, a,
         {actCreateAsWebPage, actSendByEmail, actBurnOnCD, kSeparator, actSearchPictures,
          actEditDescription, kSeparator, actDeleteAlbum});

    pmBrowser = new QMenu(Window);
    pmBrowser->setObjectName(QStringLiteral("pmBrowser"));
    fill(pmBrowser, a, {actNewAlbumFromFolder});
}

void TMainActions::Apply(const TActionUpdate& Update) {
    for (int i = 0; i < Count; ++i) {
        if (i == actFindPicture) continue;
        QAction* a = FActions[i];
        a->setEnabled(Update.Enabled[i]);
        if (a->isCheckable()) a->setChecked(Update.Checked[i]);
    }
    setText(FActions[actNewAlbumFromFolder], Update.NewAlbumFromFolderCaption);
    QAction* addTo = FActions[actAddToAlbum];
    addTo->setVisible(Update.AddToAlbumVisible);
    if (Update.AddToAlbumVisible) setText(addTo, Update.AddToAlbumCaption);
}

} // namespace quillo
