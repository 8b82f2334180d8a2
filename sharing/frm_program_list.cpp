// SPDX-License-Identifier: GPL-3.0-or-later
#include "sharing/frm_program_list.h"

#include "sharing/desktop_apps.h"
#include "sharing/program_file_filter.h"

#include <QApplication>
#include <QCoreApplication>
#include <QFileDialog>
#include <QFileInfo>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QIcon>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <algorithm>

namespace quillo {

namespace {

// Ties the list to the paths: AddProgram stores each path's index in FPaths under this role,
// btnOKClick turns the index of the selected item back into FChosenPath, and ChooseProgram returns
// that once the dialog is confirmed. FPaths is only appended to, so a stored index stays valid as
// long as the window lives.
constexpr int kPathIndexRole = Qt::UserRole;
QString programsFilter() {
    return QCoreApplication::translate("quillo::TfrmProgramList", "Programs (*)");
}
QString allFilesFilter() {
    return QCoreApplication::translate("quillo::TfrmProgramList", "All Files (*)");
}

// An absolute path is loaded as a file, another name is looked up in the icon theme. An empty name
// or one the theme lacks ends at the standard file icon.
QIcon programIcon(const QString& IconName) {
    QIcon icon;
    if (IconName.startsWith(QLatin1Char('/')))
        icon = QIcon(IconName);
    else if (!IconName.isEmpty())
        icon = QIcon::fromTheme(IconName);
    if (icon.isNull())
        icon = QApplication::style()->standardIcon(QStyle::SP_FileIcon); // the standard program
    return icon;
}

} // namespace

TfrmProgramList::TfrmProgramList(QWidget* Parent) : QDialog(Parent) {
    setObjectName(QStringLiteral("frmProgramList"));
    setWindowTitle(tr("Select the Program"));
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);

    auto* picture = new QLabel(this);
    picture->setFixedSize(32, 32);
    picture->setPixmap(QApplication::style()->standardIcon(QStyle::SP_DesktopIcon).pixmap(32, 32));
    lblCaption = new QLabel(tr("Choose program you want to use"), this);
    lblCaption->setObjectName(QStringLiteral("lblCaption"));
    lblCaption->setWordWrap(true);

    auto* group = new QGroupBox(tr(" Programs "), this);
    lvPrograms = new QTreeWidget(group);
    lvPrograms->setObjectName(QStringLiteral("lvPrograms"));
    lvPrograms->setColumnCount(1);
    lvPrograms->setColumnWidth(0, 250);
    lvPrograms->setHeaderHidden(true);
    lvPrograms->setRootIsDecorated(false);
    lvPrograms->setEditTriggers(QAbstractItemView::NoEditTriggers);
    lvPrograms->setIconSize(QSize(16, 16));
    btnBrowse = new QPushButton(tr("Browse..."), group);
    btnBrowse->setObjectName(QStringLiteral("btnBrowse"));
    auto* groupLayout = new QVBoxLayout(group);
    groupLayout->addWidget(lvPrograms, 1);
    auto* browseRow = new QHBoxLayout;
    browseRow->addStretch(1);
    browseRow->addWidget(btnBrowse);
    groupLayout->addLayout(browseRow);

    btnOK = new QPushButton(tr("OK"), this);
    btnOK->setObjectName(QStringLiteral("btnOK"));
    btnOK->setDefault(true);
    btnCancel = new QPushButton(tr("Cancel"), this);
    btnCancel->setObjectName(QStringLiteral("btnCancel"));

    auto* top = new QHBoxLayout;
    top->addWidget(picture);
    top->addWidget(lblCaption, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(btnOK);
    buttons->addWidget(btnCancel);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(group, 1);
    layout->addLayout(buttons);
    resize(330, 400);

    connect(btnBrowse, &QPushButton::clicked, this, &TfrmProgramList::btnBrowseClick);
    connect(btnOK, &QPushButton::clicked, this, &TfrmProgramList::btnOKClick);
    connect(btnCancel, &QPushButton::clicked, this, &QDialog::reject);
    // A double click takes the same way as "OK", with the same checks.
    connect(lvPrograms, &QTreeWidget::itemDoubleClicked, this, &TfrmProgramList::btnOKClick);
    connect(lvPrograms, &QTreeWidget::itemSelectionChanged, this, &TfrmProgramList::UpdateOK);
    // The selection signal has not fired yet, so this call gives "OK" its first state: disabled,
    // as the list is still empty.
    UpdateOK();
}

void TfrmProgramList::FillProgramList(const QStringList& Folders) {
    // Sorted by the entries' texts once; later additions are appended unsorted.
    std::vector<TDesktopApp> apps = ReadDesktopApps(Folders);
    // Names are compared without regard to case. The stable sort keeps those that compare equal in
    // the order ReadDesktopApps gave them.
    std::stable_sort(apps.begin(), apps.end(), [](const TDesktopApp& a, const TDesktopApp& b) {
        return QString::localeAwareCompare(a.Name.toCaseFolded(), b.Name.toCaseFolded()) < 0;
    });
    for (const TDesktopApp& app : apps)
        AddProgram(app.Name, app.Path, app.Icon);
    // AddProgram selects each entry it adds, which leaves the last one current; this goes back to
    // the top. An empty list has no first item and stays without a selection.
    if (QTreeWidgetItem* first = lvPrograms->topLevelItem(0)) {
        lvPrograms->setCurrentItem(first);
        lvPrograms->scrollToItem(first);
    }
}

bool TfrmProgramList::AddProgram(const QString& Name, const QString& Path,
                                 const QString& IconName) {
    // Paths are compared as exact text. For a listed path nothing changes, the selection included.
    if (FPaths.contains(Path)) return false;
    FPaths << Path;
    auto* item =
        new QTreeWidgetItem(lvPrograms, {Name.isEmpty() ? QFileInfo(Path).fileName() : Name});
    item->setIcon(0, programIcon(IconName));
    // The path was appended above, so its index is the size less one: the third path stores 2.
    item->setData(0, kPathIndexRole, int(FPaths.size() - 1));
    item->setToolTip(0, Path);
    // Selecting the item also enables "OK", through itemSelectionChanged and UpdateOK.
    lvPrograms->setCurrentItem(item);
    lvPrograms->scrollToItem(item);
    return true;
}

// The window is used again for later questions, so the path of an earlier one is cleared before it
// appears. The selection in the list is kept, which is why "OK" may be enabled from the start.
void TfrmProgramList::showEvent(QShowEvent* Event) {
    FChosenPath.clear();
    UpdateOK();
    QDialog::showEvent(Event);
}

void TfrmProgramList::UpdateOK() {
    btnOK->setEnabled(!lvPrograms->selectedItems().isEmpty());
}

void TfrmProgramList::btnOKClick() {
    const QList<QTreeWidgetItem*> selected = lvPrograms->selectedItems();
    if (selected.isEmpty()) return;
    const int index = selected.first()->data(0, kPathIndexRole).toInt();
    // With an index outside FPaths the dialog stays open and chooses nothing.
    if (index < 0 || index >= FPaths.size()) return;
    // Stored before accept(), which ends the exec() in ChooseProgram; the path is read right after
    // that.
    FChosenPath = FPaths[index];
    accept();
}

void TfrmProgramList::btnBrowseClick() {
    QFileDialog dialog(this, tr("Select the Program"));
    dialog.setOption(QFileDialog::DontUseNativeDialog); // the "Programs" filter needs our model
    dialog.setFileMode(QFileDialog::ExistingFile);
    dialog.setNameFilters({programsFilter(), allFilesFilter()});
    auto* programs = new TProgramFileFilter(&dialog);
    programs->setObjectName(QStringLiteral("programFileFilter"));
    dialog.setProxyModel(programs); // the dialog owns it from here
    connect(&dialog, &QFileDialog::filterSelected, programs, [programs](const QString& Filter) {
        // The filter is recognised by its translated text, so the name list above and this
        // comparison must both take it from programsFilter().
        programs->SetProgramsOnly(Filter == programsFilter());
    });
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return;
    const QString path = dialog.selectedFiles().first();
    // The picked file is only added to the list here; it becomes the chosen path once the user
    // confirms with "OK" or a double click.
    AddProgram(QFileInfo(path).fileName(), path);
}

QString ChooseProgram(const QString& Caption, QWidget* Owner) {
    // Kept for the program's life: owned by the top-level window of the first caller's owner
    // chain (the main window in the program), so it goes with it at the end.
    TfrmProgramList* chooser = TfrmProgramList::Instance();
    if (!chooser) {
        QWidget* owner = Owner;
        // Climbs to the outermost parent, as a nearer one, such as a dialog that is soon closed,
        // would take the kept window with it. A null Owner leaves the chooser without a parent.
        while (owner && owner->parentWidget())
            owner = owner->parentWidget();
        chooser = new TfrmProgramList(owner);
        // Done just when the window is made: later calls show the same list without reading the
        // desktop entries again.
        chooser->FillProgramList(DesktopApplicationFolders());
    }
    // Set at every call, because all callers share the one window and each brings its own text.
    chooser->lblCaption->setText(Caption);
    return chooser->exec() == QDialog::Accepted ? chooser->ChosenPath() : QString();
}

} // namespace quillo
