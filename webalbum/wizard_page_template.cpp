// SPDX-License-Identifier: GPL-3.0-or-later
#include "webalbum/wizard_page_template.h"

#include "controls/ex_group_box.h"
#include "controls/hot_label.h"
#include "controls/palette_colours.h"
#include "imaging/rgb_image.h"
#include "webalbum/wizard_page_parts.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPainter>
#include <QPixmap>
#include <QTextEdit>
#include <QVBoxLayout>

namespace quillo {

namespace {

// Builds the template page, with the list on the left and the preview on the right, and draws
// pictures into its fixed-size labels. Both picture labels come from the helper, which sets the
// size first and then calls ShowFitted with an empty path for a blank start. That order matters
// because ShowFitted takes its canvas size from the label. Later calls with a path replace the
// whole pixmap, so nothing of the previous picture remains.
QLabel* newPicture(const QString& Name, QSize Size, QWidget* Parent) {
    auto* picture = new QLabel(Parent);
    picture->setObjectName(Name);
    picture->setFixedSize(Size);
    picture->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    TWizardPageTemplate::ShowFitted(picture, QString());
    return picture;
}

} // namespace

void TWizardPageTemplate::ShowFitted(QLabel* Target, const QString& Picture) {
    // In the screen's device pixels: a picture larger than the box stays sharp at a device
    // pixel ratio of 2.
    const qreal ratio = Target->devicePixelRatioF();
    // At a ratio of 2 the 143 x 123 preview gets a canvas of 286 x 246 pixels.
    QImage canvas(Target->size() * ratio, QImage::Format_RGB32);
    canvas.fill(LightOrRole(Qt::white, Target->palette(), QPalette::Base));
    TRGBImage image;
    // An empty path skips loading, and a failed load skips drawing; either way the filled canvas
    // is still shown, which clears the old picture.
    if (!Picture.isEmpty() && image.LoadFromFile(Picture)) {
        const QSize fitted = image.FitSize(canvas.width(), canvas.height());
        // A very long, thin picture can shrink to a side of zero, so the fitted size is checked
        // before resizing.
        if (fitted.isValid() && !fitted.isEmpty() && image.Resize(fitted.width(), fitted.height()))
            image.Draw(canvas, 0, 0);
    }
    // Set only after drawing, so that fitting and drawing work in raw pixels; the label then shows
    // 286 x 246 pixels as 143 x 123.
    canvas.setDevicePixelRatio(ratio);
    Target->setPixmap(QPixmap::fromImage(canvas));
}

TWizardPageTemplate::TWizardPageTemplate(QWidget* Parent) : QWidget(Parent) {
    setObjectName(QStringLiteral("tsTemplate"));
    QVBoxLayout* layout = NewWizardPageLayout(this);
    layout->addWidget(
        NewWizardText(tr("Select one of the templates and see how it looks on the right:"), this));

    QVBoxLayout* listLayout = nullptr;
    TExGroupBox* templates = NewWizardGroup(tr("Templates"), this, listLayout);
    lsbTemplates = new QListWidget(templates);
    lsbTemplates->setObjectName(QStringLiteral("lsbTemplates"));
    listLayout->addWidget(lsbTemplates);

    QVBoxLayout* previewLayout = nullptr;
    TExGroupBox* preview = NewWizardGroup(tr("Album Preview"), this, previewLayout);
    imgPreviewTemplate = newPicture(QStringLiteral("imgPreviewTemplate"), QSize(143, 123), preview);
    htlAuthor = new THotLabel(preview);
    htlAuthor->setObjectName(QStringLiteral("htlAuthor"));
    imgAuthorLogo = newPicture(QStringLiteral("imgAuthorLogo"), QSize(197, 61), preview);
    richDescription = new QTextEdit(preview);
    richDescription->setObjectName(QStringLiteral("richDescription"));
    richDescription->setReadOnly(true);
    richDescription->setAcceptRichText(false);

    auto* developer = new QVBoxLayout;
    developer->addWidget(NewWizardText(tr("Developer"), preview));
    developer->addWidget(htlAuthor);
    developer->addWidget(imgAuthorLogo);
    developer->addStretch(1);
    auto* top = new QHBoxLayout;
    top->addWidget(imgPreviewTemplate, 0, Qt::AlignTop);
    top->addLayout(developer, 1);
    previewLayout->addLayout(top);
    previewLayout->addWidget(NewWizardText(tr("Description:"), preview));
    previewLayout->addWidget(richDescription, 1);

    auto* row = new QHBoxLayout;
    // Spare width is shared 2 to 3, so the preview side gets the larger part.
    row->addWidget(templates, 2);
    row->addWidget(preview, 3);
    layout->addLayout(row, 1);
}

} // namespace quillo
