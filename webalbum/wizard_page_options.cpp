// SPDX-License-Identifier: GPL-3.0-or-later
#include "webalbum/wizard_page_options.h"

#include "controls/ex_group_box.h"
#include "webalbum/wizard_page_parts.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QVBoxLayout>

namespace quillo {

namespace {

// Builds the options page from two groups, one with the album's text fields and one with the photo
// settings. The small template sets a widget's object name and returns the same pointer with its
// own type, so creating, naming and storing fit in one statement. The constructor sets the
// starting state, and later the controls themselves hold the choices, as the page keeps no copy.
// It connects no signals, so switching resizing off does not disable the size buttons here.
template <class T> T* named(T* Widget, const char* Name) {
    Widget->setObjectName(QLatin1String(Name));
    return Widget;
}

} // namespace

TWizardPageOptions::TWizardPageOptions(QWidget* Parent) : QWidget(Parent) {
    setObjectName(QStringLiteral("tsOptions"));
    QVBoxLayout* layout = NewWizardPageLayout(this);
    layout->addWidget(NewWizardText(tr("Specify additional options for the album:"), this));

    QVBoxLayout* generalLayout = nullptr;
    TExGroupBox* general = NewWizardGroup(tr("General Options"), this, generalLayout);
    auto* form = new QFormLayout;
    edTitle = named(new QLineEdit(general), "edTitle");
    edDescr = named(new QLineEdit(general), "edDescr");
    EdHomePage = named(new QLineEdit(general), "EdHomePage");
    EdFooter = named(new QLineEdit(general), "EdFooter");
    form->addRow(tr("Album Title:"), edTitle);
    form->addRow(tr("Album Description:"), edDescr);
    form->addRow(tr("Link to the home page:"), EdHomePage);
    form->addRow(tr("Signature on the pages of the album:"), EdFooter);
    generalLayout->addLayout(form);

    QVBoxLayout* photoLayout = nullptr;
    TExGroupBox* photo = NewWizardGroup(tr("Photo Options"), this, photoLayout);
    chbChangeSize = named(new QCheckBox(tr("Resize photos to:"), photo), "chbChangeSize");
    // The four size buttons share one parent, which makes them exclusive: checking one clears the
    // others. Giving one a different parent would take it out of that set.
    chb640 = named(new QRadioButton(tr("640 x 480 pixels"), photo), "chb640");
    chb800 = named(new QRadioButton(tr("800 x 600 pixels"), photo), "chb800");
    chb1024 = named(new QRadioButton(tr("1024 x 768 pixels"), photo), "chb1024");
    chb1280 = named(new QRadioButton(tr("1280 x 720 pixels"), photo), "chb1280");
    chbProportional = named(new QCheckBox(tr("Keep proportions"), photo), "chbProportional");
    chbBigPhoto = named(new QCheckBox(tr("Change the photo size only if its original "
                                         "size exceeds the specified size"),
                                      photo),
                        "chbBigPhoto");
    chbKeepLocation = named(new QCheckBox(tr("Keep the location in published pictures"), photo),
                            "chbKeepLocation");
    chb1024->setChecked(true);
    // The location box is left out on purpose, so that publishing the location needs a deliberate
    // click.
    for (QCheckBox* box : {chbChangeSize, chbProportional, chbBigPhoto})
        box->setChecked(true);
    auto* sizes = new QGridLayout;
    // The left margin of 20 indents the sizes under the check box they belong to.
    sizes->setContentsMargins(20, 0, 0, 0);
    sizes->addWidget(chb640, 0, 0);
    sizes->addWidget(chb800, 1, 0);
    sizes->addWidget(chb1024, 0, 1);
    sizes->addWidget(chb1280, 1, 1);
    photoLayout->addWidget(chbChangeSize);
    photoLayout->addLayout(sizes);
    photoLayout->addWidget(chbProportional);
    photoLayout->addWidget(chbBigPhoto);
    photoLayout->addWidget(chbKeepLocation);

    layout->addWidget(general);
    layout->addWidget(photo);
    layout->addStretch(1);
}

} // namespace quillo
