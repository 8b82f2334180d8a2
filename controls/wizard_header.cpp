// SPDX-License-Identifier: GPL-3.0-or-later
#include "controls/wizard_header.h"

#include "controls/palette_colours.h"

#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace quillo {

// Builds the whole band once, in the constructor. The colours are settled first from the parent's
// palette, then the title, the optional subtitle and the optional picture go into nested layouts;
// a later change of the parent's palette is not followed here. The labels start empty, and their
// text is set through Title() and Subtitle().
TWizardHeader::TWizardHeader(const QString& TitleName, const QString& SubtitleName,
                             const QIcon& Picture, int PictureSide, QWidget* Parent)
    : QWidget(Parent) {
    setObjectName(QStringLiteral("pnlWizardHeader"));
    // Without this a plain child widget does not paint its Window colour, and the parent would
    // show through.
    setAutoFillBackground(true);
    // White with black text; under a dark palette the palette's base and its text.
    const QPalette outer = Parent ? Parent->palette() : QGuiApplication::palette();
    QPalette colours = palette();
    colours.setColor(QPalette::Window, LightOrRole(Qt::white, outer, QPalette::Base));
    colours.setColor(QPalette::WindowText, LightOrRole(Qt::black, outer, QPalette::Text));
    setPalette(colours);

    FTitle = new QLabel(this);
    FTitle->setObjectName(TitleName);
    FTitle->setTextFormat(Qt::PlainText);
    QFont bold = FTitle->font();
    bold.setBold(true);
    FTitle->setFont(bold);
    auto* titles = new QVBoxLayout;
    titles->addWidget(FTitle);
    if (!SubtitleName.isEmpty()) {
        FSubtitle = new QLabel(this);
        FSubtitle->setObjectName(SubtitleName);
        FSubtitle->setTextFormat(Qt::PlainText);
        titles->addWidget(FSubtitle);
    }
    auto* band = new QHBoxLayout(this);
    // Two lines of text fill the band closer to its edges than one.
    const int vertical = FSubtitle ? 8 : 12;
    band->setContentsMargins(12, vertical, 12, vertical);
    // The stretch gives spare width to the titles, which keeps the picture at the right edge.
    band->addLayout(titles, 1);
    if (!Picture.isNull()) {
        auto* picture = new QLabel(this);
        // QIcon may return a pixmap smaller than asked for; the fixed size keeps the box square.
        picture->setFixedSize(PictureSide, PictureSide);
        picture->setPixmap(Picture.pixmap(PictureSide, PictureSide));
        band->addWidget(picture);
    }
}

} // namespace quillo
