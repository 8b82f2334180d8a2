// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// "Image Search": asks for a text in chosen picture fields, a date window and a size
// condition, and searches all albums, the selected album or the latest results into a results
// list (RunPictureSearch). The dialog stays open after a search to show its summary.
// The list, the collection and the album are not owned. Thread: UI thread only.
#include "base/only_instance.h"
#include "lists/picture_search.h"

#include <QDialog>
#include <QTime>

class QCheckBox;
class QComboBox;
class QDateEdit;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace quillo {

class TAlbum;
class TAlbums;
class THotLabel;
class TSearchList;
struct TSearchParameters;

class TfrmSearchImages : public QDialog, public TOnlyInstance<TfrmSearchImages> {
    Q_OBJECT
public:
    // CurrentAlbum may be null ("Search in selected album" is then disabled).
    TfrmSearchImages(TSearchList* List, TAlbums* Albums, TAlbum* CurrentAlbum,
                     QWidget* Parent = nullptr);
    ~TfrmSearchImages() override;

    // The criteria as the controls hold them. Raises quillo::Exception for a size text that is
    // not "width x height" while the size condition is ticked.
    TSearchParameters ReadParameters() const;
    TSearchScope Scope() const;

    // Closing is refused while a search runs (the progress window keeps input flowing).
    void reject() override;

    QRadioButton* rbAllAlbums = nullptr;
    QRadioButton* rbSelectedAlbum = nullptr;
    QRadioButton* rbLatestSearchResults = nullptr;
    QLineEdit* edtText = nullptr;
    QCheckBox* cbName = nullptr;
    QCheckBox* cbPlace = nullptr;
    QCheckBox* cbKeywords = nullptr;
    QCheckBox* cbDescription = nullptr;
    QCheckBox* cbSearchBySize = nullptr;
    QComboBox* cbSizeCriteria = nullptr;
    QComboBox* cbSize = nullptr;
    QCheckBox* cbSearchByDate = nullptr;
    QComboBox* cbAddedWithin = nullptr;
    QDateEdit* dtpDate = nullptr;
    QPushButton* btnSearch = nullptr;
    QPushButton* btnCancel = nullptr;
    THotLabel* hlSummary = nullptr;

protected:
    void showEvent(QShowEvent* Event) override;

private:
    void CriteriaChange();
    void cbSearchBySizeClick();
    void cbSearchByDateClick();
    void btnSearchClick();
    void ShowSummary(int Count);

    TSearchList* FList;
    TAlbums* FAlbums;
    TAlbum* FCurrentAlbum;
    // The time of day the dialog was created at; the picker chooses only the day.
    QTime FTimeOfDay;
    bool FSearching = false;
};

} // namespace quillo
