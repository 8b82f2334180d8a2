// SPDX-License-Identifier: GPL-3.0-or-later
#include "album/properties_form.h"

#include <QCoreApplication>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace quillo {

// Supplies the building blocks from which a properties dialog stacks its layout from top to
// bottom. Each function creates its widgets under the given parent, which owns them, and the two
// Add functions append to the caller's layout, so call order is display order.
QFrame* NewSeparator(QWidget* Parent) {
    auto* line = new QFrame(Parent);
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Plain);
    line->setStyleSheet(QStringLiteral("color: #c0c0c0"));
    return line;
}

void AddLabelledFields(QVBoxLayout* Layout, QWidget* Parent,
                       std::initializer_list<std::pair<QString, QWidget*>> Fields) {
    for (const auto& [text, field] : Fields) {
        auto* label = new QLabel(text, Parent);
        // The access key in the label's text works only through this link.
        label->setBuddy(field);
        Layout->addSpacing(2);
        Layout->addWidget(label);
        Layout->addWidget(field);
    }
}

void AddOkCancel(QVBoxLayout* Layout, QDialog* Dialog, QPushButton*& Ok, QPushButton*& Cancel) {
    auto* buttons = new QDialogButtonBox(Dialog);
    // The button box owns both buttons and arranges them by role in the platform's order, not in
    // the order added here. Clicking "OK" does not close the dialog until the caller connects it.
    Ok = buttons->addButton(QCoreApplication::translate("PropertiesForm", "OK"),
                            QDialogButtonBox::AcceptRole);
    Cancel = buttons->addButton(QCoreApplication::translate("PropertiesForm", "Cancel"),
                                QDialogButtonBox::RejectRole);
    Ok->setDefault(true);
    QObject::connect(Cancel, &QPushButton::clicked, Dialog, &QDialog::reject);
    Layout->addSpacing(4);
    Layout->addWidget(NewSeparator(Dialog));
    Layout->addWidget(buttons);
}

} // namespace quillo
