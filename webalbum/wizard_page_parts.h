// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Building blocks shared by the publishing wizard's pages: wrapped plain-text labels and the
// gradient group boxes with their inner layout. Thread: UI thread only.
#include <QString>

class QLabel;
class QVBoxLayout;
class QWidget;

namespace quillo {

class TExGroupBox;

// A word-wrapped plain-text label named Name (when given).
QLabel* NewWizardText(const QString& Text, QWidget* Parent, const QString& Name = QString());
// A gradient group box with Caption; Layout receives its vertical layout.
TExGroupBox* NewWizardGroup(const QString& Caption, QWidget* Parent, QVBoxLayout*& Layout);
// The page's own vertical layout with the wizard's margins.
QVBoxLayout* NewWizardPageLayout(QWidget* Page);

} // namespace quillo
