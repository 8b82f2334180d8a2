// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Publishing wizard, page 5 (the e-mail job): recipients, subject, text and the sending method.
// Sending itself is done by the delivery service the program registers (album_delivery.h).
#include <QWidget>

class QComboBox;
class QLineEdit;
class QPlainTextEdit;

namespace quillo {

class THotLabel;

class TWizardPageEmail : public QWidget {
    Q_OBJECT
public:
    explicit TWizardPageEmail(QWidget* Parent = nullptr);

    QLineEdit* edEmails = nullptr;
    QLineEdit* edSubject = nullptr;
    QPlainTextEdit* edBody = nullptr;
    QComboBox* cbSelectSend = nullptr; // 0: default e-mail program, 1: SMTP server
    THotLabel* hlEmailSettings = nullptr;
};

} // namespace quillo
