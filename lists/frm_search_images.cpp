// SPDX-License-Identifier: GPL-3.0-or-later
#include "lists/frm_search_images.h"

#include "album/properties_form.h"
#include "base/datetime.h"
#include "base/exception.h"
#include "base/messagebox.h"
#include "controls/hot_label.h"
#include "lists/search_list.h"
#include "lists/search_parameters.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>
#include <algorithm>
#include <iterator>

namespace quillo {

namespace {

// Collects the criteria of a picture search, runs it and keeps the dialog open to show the count.
// btnSearchClick gets the criteria from ReadParameters and the range from Scope, passes both to
// RunPictureSearch with the result list, and ends in ShowSummary. FSearching is true during that
// call; it blocks a second search and reject, and keeps CriteriaChange from enabling the Search
// button. After a search the button stays disabled until a criterion changes, which the signals
// wired in the constructor report to CriteriaChange.
const char* const kDayChoices[] = {
    QT_TRANSLATE_NOOP("quillo::TfrmSearchImages", "1 day of"),
    QT_TRANSLATE_NOOP("quillo::TfrmSearchImages", "2 days of"),
    QT_TRANSLATE_NOOP("quillo::TfrmSearchImages", "3 days of"),
    QT_TRANSLATE_NOOP("quillo::TfrmSearchImages", "1 week of"),
    QT_TRANSLATE_NOOP("quillo::TfrmSearchImages", "2 weeks of"),
    QT_TRANSLATE_NOOP("quillo::TfrmSearchImages", "3 weeks of"),
    QT_TRANSLATE_NOOP("quillo::TfrmSearchImages", "1 month of"),
    QT_TRANSLATE_NOOP("quillo::TfrmSearchImages", "2 months of"),
    QT_TRANSLATE_NOOP("quillo::TfrmSearchImages", "3 months of"),
    QT_TRANSLATE_NOOP("quillo::TfrmSearchImages", "4 months of"),
    QT_TRANSLATE_NOOP("quillo::TfrmSearchImages", "5 months of"),
    QT_TRANSLATE_NOOP("quillo::TfrmSearchImages", "6 months of"),
};
// ReadParameters uses the index in the combo box as the index into SearchDayChoices, so both
// tables need the same order as well as the same length. Only the length is checked here; a
// swapped entry would compile and search a different period from the one displayed.
static_assert(std::size(kDayChoices) == std::size(SearchDayChoices));

// A criterion row indented under the check box that switches it on.
QHBoxLayout* indentedRow(QWidget* First, QWidget* Second) {
    auto* row = new QHBoxLayout;
    row->setContentsMargins(20, 0, 0, 0);
    row->addWidget(First);
    row->addWidget(Second, 1);
    return row;
}

} // namespace

TfrmSearchImages::TfrmSearchImages(TSearchList* List, TAlbums* Albums, TAlbum* CurrentAlbum,
                                   QWidget* Parent)
    : QDialog(Parent), FList(List), FAlbums(Albums), FCurrentAlbum(CurrentAlbum) {
    setObjectName(QStringLiteral("frmSearchImages"));
    setWindowTitle(tr("Image Search"));
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);

    // Created in visual order, which is also the tab order.
    rbAllAlbums = new QRadioButton(tr("Search in &all albums"), this);
    rbAllAlbums->setChecked(true);
    rbSelectedAlbum = new QRadioButton(tr("Search in s&elected album"), this);
    // Without a current album the choice stays visible but cannot be picked; Scope tests the
    // pointer again.
    rbSelectedAlbum->setEnabled(FCurrentAlbum != nullptr);
    rbLatestSearchResults = new QRadioButton(tr("Search within the la&test search results"), this);

    edtText = new QLineEdit(this);
    auto* lblLookFor = new QLabel(tr("&Look for:"), this);
    lblLookFor->setBuddy(edtText);
    cbName = new QCheckBox(tr("&Name"), this);
    cbPlace = new QCheckBox(tr("&Place"), this);
    cbKeywords = new QCheckBox(tr("&Keywords"), this);
    cbDescription = new QCheckBox(tr("&Description"), this);
    for (QCheckBox* box : {cbName, cbPlace, cbKeywords, cbDescription})
        box->setChecked(true);

    cbSearchBySize = new QCheckBox(tr("Search pictures which si&ze is:"), this);
    cbSizeCriteria = new QComboBox(this);
    cbSizeCriteria->addItems({tr("less than"), tr("is equal to"), tr("greater than")});
    cbSize = new QComboBox(this);
    // Editable, so sizes outside the list can be typed. NoInsert keeps a typed size from being
    // added to the list on Enter; ReadParameters therefore takes the text, not the index.
    cbSize->setEditable(true);
    cbSize->setInsertPolicy(QComboBox::NoInsert);
    cbSize->addItems({QStringLiteral("320x240"), QStringLiteral("640x480"),
                      QStringLiteral("800x600"), QStringLiteral("1024x768")});
    cbSize->setCurrentIndex(3);

    cbSearchByDate = new QCheckBox(tr("Search pictures added &within"), this);
    cbAddedWithin = new QComboBox(this);
    // The table only marks its strings for translation; tr looks them up here, in the context
    // named in each entry. Entry 3, selected below, is "1 week of".
    for (const char* choice : kDayChoices)
        cbAddedWithin->addItem(tr(choice));
    cbAddedWithin->setCurrentIndex(3);
    // One clock reading supplies both the day and the time, so midnight cannot fall between them
    // and pair one day with the time of another.
    const QDateTime created = QDateTime::currentDateTime();
    FTimeOfDay = created.time();
    dtpDate = new QDateEdit(created.date(), this);
    dtpDate->setCalendarPopup(true);

    hlSummary = new THotLabel(this);
    hlSummary->hide();
    // Clicking the summary closes the dialog as accepted, while the Cancel button, even when
    // renamed to Close, ends it as rejected.
    hlSummary->OnClick = [this](THotLabel*) { accept(); };

    btnSearch = new QPushButton(tr("&Search"), this);
    btnSearch->setDefault(true);
    btnCancel = new QPushButton(tr("Cancel"), this);

    auto* checks = new QHBoxLayout;
    for (QCheckBox* box : {cbName, cbPlace, cbKeywords, cbDescription})
        checks->addWidget(box);
    checks->addStretch(1);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(hlSummary, 1);
    buttons->addWidget(btnSearch);
    buttons->addWidget(btnCancel);

    auto* layout = new QVBoxLayout(this);
    layout->setSizeConstraint(QLayout::SetFixedSize);
    layout->addWidget(rbAllAlbums);
    layout->addWidget(rbSelectedAlbum);
    layout->addWidget(rbLatestSearchResults);
    layout->addWidget(NewSeparator(this));
    layout->addWidget(lblLookFor);
    layout->addWidget(edtText);
    layout->addLayout(checks);
    layout->addWidget(NewSeparator(this));
    layout->addWidget(cbSearchBySize);
    layout->addLayout(indentedRow(cbSizeCriteria, cbSize));
    layout->addWidget(cbSearchByDate);
    layout->addLayout(indentedRow(cbAddedWithin, dtpDate));
    layout->addSpacing(4);
    layout->addWidget(NewSeparator(this));
    layout->addLayout(buttons);
    edtText->setMinimumWidth(320);

    // The two boxes start unticked and no toggled signal has reported that, so the handlers are
    // called once to disable the dependent controls. They also reach btnSearch through
    // CriteriaChange, so it must exist by now.
    cbSearchBySizeClick();
    cbSearchByDateClick();

    // Takes no arguments, so one lambda can serve signals that carry a bool, an index, a text or a
    // date.
    const auto changed = [this] { CriteriaChange(); };
    for (QRadioButton* rb : {rbAllAlbums, rbSelectedAlbum, rbLatestSearchResults})
        connect(rb, &QRadioButton::toggled, this, changed);
    for (QCheckBox* box : {cbName, cbPlace, cbKeywords, cbDescription})
        connect(box, &QCheckBox::toggled, this, changed);
    connect(edtText, &QLineEdit::textChanged, this, changed);
    connect(cbSearchBySize, &QCheckBox::toggled, this, &TfrmSearchImages::cbSearchBySizeClick);
    connect(cbSearchByDate, &QCheckBox::toggled, this, &TfrmSearchImages::cbSearchByDateClick);
    for (QComboBox* combo : {cbSizeCriteria, cbSize, cbAddedWithin})
        connect(combo, &QComboBox::currentIndexChanged, this, changed);
    // Typing a size does not change the current index, so the text signal is needed too for the
    // Search button to come back.
    connect(cbSize, &QComboBox::editTextChanged, this, changed);
    connect(dtpDate, &QDateEdit::dateChanged, this, changed);
    connect(btnSearch, &QPushButton::clicked, this, &TfrmSearchImages::btnSearchClick);
    connect(btnCancel, &QPushButton::clicked, this, &TfrmSearchImages::reject);
}

TfrmSearchImages::~TfrmSearchImages() = default;

void TfrmSearchImages::showEvent(QShowEvent* Event) {
    QDialog::showEvent(Event);
    edtText->setFocus();
}

void TfrmSearchImages::reject() {
    // Escape and the window's close button arrive here as well as the Cancel button, so this one
    // test covers them.
    if (!FSearching) QDialog::reject();
}

void TfrmSearchImages::CriteriaChange() {
    if (!FSearching) btnSearch->setEnabled(true);
}

void TfrmSearchImages::cbSearchBySizeClick() {
    cbSizeCriteria->setEnabled(cbSearchBySize->isChecked());
    cbSize->setEnabled(cbSearchBySize->isChecked());
    CriteriaChange();
}

void TfrmSearchImages::cbSearchByDateClick() {
    cbAddedWithin->setEnabled(cbSearchByDate->isChecked());
    dtpDate->setEnabled(cbSearchByDate->isChecked());
    CriteriaChange();
}

TSearchParameters TfrmSearchImages::ReadParameters() const {
    TSearchParameters p;
    p.FText = edtText->text();
    p.FInName = cbName->isChecked();
    p.FInPlace = cbPlace->isChecked();
    p.FInKeywords = cbKeywords->isChecked();
    p.FInDescription = cbDescription->isChecked();
    p.FByDate = cbSearchByDate->isChecked();
    // A combo box without a selection reports -1, which becomes 0, the first period; the upper
    // bound keeps the index inside the table.
    const int choice =
        std::clamp(cbAddedWithin->currentIndex(), 0, int(std::size(SearchDayChoices)) - 1);
    p.FDays = SearchDayChoices[choice];
    // The picker holds only a day. A dialog created at 14:30 with 3 May picked gives 3 May 14:30,
    // not midnight.
    p.FDate = DateTimeFromQt(QDateTime(dtpDate->date(), FTimeOfDay));
    p.FBySize = cbSearchBySize->isChecked();
    // The position is the criterion: 0 less than, 1 equal, 2 greater. No selection (-1) counts as
    // 0.
    p.FSizeCriterion = std::max(cbSizeCriteria->currentIndex(), 0);
    // Parsed only while the condition is ticked, so an unreadable text left in the disabled box
    // cannot stop a search.
    if (p.FBySize) {
        const QSize size = ParseSearchSize(cbSize->currentText());
        p.FWidth = size.width();
        p.FHeight = size.height();
    }
    return p;
}

TSearchScope TfrmSearchImages::Scope() const {
    // Falls through to all albums when no album is there, whatever the button says.
    if (rbSelectedAlbum->isChecked() && FCurrentAlbum) return TSearchScope::ssSelectedAlbum;
    if (rbLatestSearchResults->isChecked()) return TSearchScope::ssLatestResults;
    return TSearchScope::ssAllAlbums;
}

void TfrmSearchImages::btnSearchClick() {
    if (FSearching || !FList || !FAlbums) return;
    TSearchParameters parameters;
    // Read before FSearching is set, so returning on a bad size leaves no state to undo and the
    // Search button enabled for another try.
    try {
        parameters = ReadParameters();
    } catch (const Exception& e) {
        // A size without "x" or with a negative number carries no text of its own; an empty
        // error box would not tell the user what to correct.
        ShowMessageBox(e.message().isEmpty()
                           ? tr("\"%1\" is not a valid picture size. Enter the width "
                                "and height in pixels, for example 640x480.")
                                 .arg(cbSize->currentText().trimmed())
                           : e.message(),
                       TMsgKind::mkError);
        return;
    }

    // The progress window processes input between the steps: no second search and no closing
    // until this one has ended.
    FSearching = true;
    btnSearch->setEnabled(false);
    QString error;
    int count = 0;
    try {
        count = RunPictureSearch(parameters, Scope(), *FAlbums, FCurrentAlbum, *FList);
    } catch (const Exception& e) {
        error = e.message();
        // A failed search still reports the pictures that the result list holds at that point.
        count = FList->ResultCount();
    }
    // Cleared before the summary and the error box, so the dialog can be closed again once they
    // appear. The error is kept until then so that the count is already displayed behind it.
    FSearching = false;
    ShowSummary(count);
    if (!error.isEmpty()) ShowMessageBox(error, TMsgKind::mkError);
}

void TfrmSearchImages::ShowSummary(int Count) {
    hlSummary->setText(tr("Found %1 pictures matching search criteria").arg(Count));
    hlSummary->show();
    btnSearch->setEnabled(false);
    btnCancel->setText(tr("Close"));
    // The Search button has just been disabled, so the focus goes to the button the user is likely
    // to need next.
    btnCancel->setFocus();
}

} // namespace quillo
