// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The parts the two properties dialogs share: a silver separator line, fields stacked under
// their labels, and the "OK" (default) / "Cancel" row. Thread: UI thread only.
#include <QString>
#include <QWidget>
#include <initializer_list>
#include <utility>

class QDialog;
class QFrame;
class QPushButton;
class QVBoxLayout;

namespace quillo {

// A 1-pixel silver horizontal line.
QFrame* NewSeparator(QWidget* Parent);

// Adds each field under a label with Text (a '&' marks the access key, which focuses the field).
void AddLabelledFields(QVBoxLayout* Layout, QWidget* Parent,
                       std::initializer_list<std::pair<QString, QWidget*>> Fields);

// Adds the "OK" and "Cancel" row; "Cancel" rejects the dialog, "OK" is the default button and
// is left to the caller to connect.
void AddOkCancel(QVBoxLayout* Layout, QDialog* Dialog, QPushButton*& Ok, QPushButton*& Cancel);

} // namespace quillo
