// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// "Select the Program": the applications of this desktop (desktop_apps.h) with their icons, one
// entry per program path, sorted by name once; "Browse..." adds any program file, appended
// unsorted. The window is made on first use and kept, so its list is built once per run and
// keeps what "Browse..." added. Thread: UI thread only.
#include "base/only_instance.h"

#include <QDialog>
#include <QStringList>

class QLabel;
class QPushButton;
class QTreeWidget;

namespace quillo {

class TfrmProgramList : public QDialog, public TOnlyInstance<TfrmProgramList> {
    Q_OBJECT
public:
    explicit TfrmProgramList(QWidget* Parent = nullptr);

    // Lists the desktop's applications (called once, at creation).
    void FillProgramList(const QStringList& Folders);
    // Adds Path under its friendly Name unless the path is listed; selects the entry either way
    // when it was added. Returns false for a path already listed.
    bool AddProgram(const QString& Name, const QString& Path, const QString& IconName = QString());
    // The path chosen with "OK" or a double click; empty until then (reset at every showing).
    const QString& ChosenPath() const { return FChosenPath; }
    const QStringList& Paths() const { return FPaths; }

    QLabel* lblCaption = nullptr;
    QTreeWidget* lvPrograms = nullptr;
    QPushButton* btnBrowse = nullptr;
    QPushButton* btnOK = nullptr;
    QPushButton* btnCancel = nullptr;

protected:
    void showEvent(QShowEvent* Event) override;

private:
    void btnBrowseClick();
    void btnOKClick();
    void UpdateOK();

    QStringList FPaths;
    QString FChosenPath;
};

// Shows the chooser (made on first use, owned by Owner's top-level window) with Caption; the
// chosen program's path when the user confirmed, empty otherwise.
QString ChooseProgram(const QString& Caption, QWidget* Owner);

} // namespace quillo
