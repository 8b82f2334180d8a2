// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The "Programs" filter of the program chooser's file dialog: folders and executable files
// only. QDir's permission filters cannot serve there: the dialog's file model hides every
// readable file when only Executable is asked for, so a folder like /usr/bin looked empty.
// Thread: UI thread (a model of the dialog).
#include <QSortFilterProxyModel>

namespace quillo {

class TProgramFileFilter : public QSortFilterProxyModel {
    Q_OBJECT
public:
    using QSortFilterProxyModel::QSortFilterProxyModel;

    // On: folders and executable files; off: everything the dialog lists.
    void SetProgramsOnly(bool On);
    bool ProgramsOnly() const { return FProgramsOnly; }

protected:
    bool filterAcceptsRow(int SourceRow, const QModelIndex& SourceParent) const override;

private:
    bool FProgramsOnly = true;
};

} // namespace quillo
