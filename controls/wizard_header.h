// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The white band at the top of a wizard: a bold title, optionally a subtitle under it, and
// optionally a picture at its right. Under a dark palette (the parent's, at construction) the
// band takes the palette's base and text colours. The labels show plain text and carry the object
// names the wizard gives them, so tests find them by name. Thread: UI thread only.
#include <QIcon>
#include <QString>
#include <QWidget>

class QLabel;

namespace quillo {

class TWizardHeader : public QWidget {
public:
    // SubtitleName empty: no subtitle label. Picture null: no picture; else it is shown in a
    // box of PictureSide pixels square.
    TWizardHeader(const QString& TitleName, const QString& SubtitleName, const QIcon& Picture,
                  int PictureSide, QWidget* Parent);

    QLabel* Title() const { return FTitle; }
    // Null without a subtitle.
    QLabel* Subtitle() const { return FSubtitle; }

private:
    QLabel* FTitle = nullptr;
    QLabel* FSubtitle = nullptr;
};

} // namespace quillo
