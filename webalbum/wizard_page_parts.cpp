// SPDX-License-Identifier: GPL-3.0-or-later
#include "webalbum/wizard_page_parts.h"

#include "controls/ex_group_box.h"

#include <QLabel>
#include <QVBoxLayout>

namespace quillo {

// Supplies the labels, group boxes and page layouts that the wizard's pages are built from, each
// owned by the parent passed in.
QLabel* NewWizardText(const QString& Text, QWidget* Parent, const QString& Name) {
    auto* label = new QLabel(Text, Parent);
    label->setWordWrap(true);
    // Shows markup characters in Text literally instead of letting Qt detect rich text.
    label->setTextFormat(Qt::PlainText);
    if (!Name.isEmpty()) label->setObjectName(Name);
    return label;
}

TExGroupBox* NewWizardGroup(const QString& Caption, QWidget* Parent, QVBoxLayout*& Layout) {
    auto* group = new TExGroupBox(Parent);
    group->SetCaption(Caption);
    // Passing group to the constructor installs the layout, so callers must not set another.
    Layout = new QVBoxLayout(group);
    Layout->setSpacing(4);
    return group;
}

QVBoxLayout* NewWizardPageLayout(QWidget* Page) {
    auto* layout = new QVBoxLayout(Page);
    layout->setContentsMargins(16, 10, 16, 6);
    return layout;
}

} // namespace quillo
