// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Publishing wizard, page 1: the template list and what the selected template offers (preview,
// creator with link and logo, description). The wizard fills it.
#include <QWidget>

class QLabel;
class QListWidget;
class QTextEdit;

namespace quillo {

class THotLabel;

class TWizardPageTemplate : public QWidget {
    Q_OBJECT
public:
    explicit TWizardPageTemplate(QWidget* Parent = nullptr);

    // Shows Picture fitted (never enlarged) at the top left of Target on white; a picture that
    // cannot be read leaves the area white.
    static void ShowFitted(QLabel* Target, const QString& Picture);

    QListWidget* lsbTemplates = nullptr;
    QLabel* imgPreviewTemplate = nullptr; // 143 x 123
    THotLabel* htlAuthor = nullptr;
    QLabel* imgAuthorLogo = nullptr; // 197 x 61
    QTextEdit* richDescription = nullptr;
};

} // namespace quillo
