// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/desktop_message_box.h"

#include "base/globals.h"
#include "base/messagebox.h"

#include <QFile>
#include <QMessageBox>

namespace quillo {

namespace {

const char* kindName(TMsgKind kind) {
    switch (kind) {
    case TMsgKind::mkPlain:
        return "plain";
    case TMsgKind::mkError:
        return "error";
    case TMsgKind::mkWarning:
        return "warning";
    case TMsgKind::mkInformation:
        return "information";
    case TMsgKind::mkQuestion:
        return "question";
    case TMsgKind::mkWarningQuestion:
        return "warning question";
    }
    return "plain";
}

TMsgResult defaultAnswer(TMsgKind kind) {
    return IsQuestionKind(kind) ? TMsgResult::mrNo : TMsgResult::mrOk;
}

TMsgResult showBox(const QString& text, TMsgKind kind) {
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    switch (kind) {
    case TMsgKind::mkPlain:
        break;
    case TMsgKind::mkError:
        icon = QMessageBox::Critical;
        break;
    case TMsgKind::mkWarning:
    case TMsgKind::mkWarningQuestion:
        icon = QMessageBox::Warning;
        break;
    case TMsgKind::mkInformation:
        icon = QMessageBox::Information;
        break;
    case TMsgKind::mkQuestion:
        icon = QMessageBox::Question;
        break;
    }
    const bool question = IsQuestionKind(kind);
    QMessageBox box(icon, ProgramName, text,
                    question ? QMessageBox::Yes | QMessageBox::No : QMessageBox::Ok, nullptr,
                    Qt::Dialog | Qt::WindowStaysOnTopHint);
    box.setDefaultButton(question ? QMessageBox::Yes : QMessageBox::Ok);
    const int pressed = box.exec();
    if (!question) return TMsgResult::mrOk;
    return pressed == QMessageBox::Yes ? TMsgResult::mrYes : TMsgResult::mrNo;
}

} // namespace

void InstallDesktopMessageBoxes(bool Silent) {
    const QString log = qEnvironmentVariable("QUILLO_MESSAGE_LOG");
    if (!log.isEmpty()) {
        SetMessageBoxHook([log](const QString& text, TMsgKind kind) {
            QFile file(log);
            if (file.open(QIODevice::WriteOnly | QIODevice::Append)) {
                QString line = text;
                line.replace(QLatin1Char('\n'), QLatin1String("\\n"));
                file.write(QByteArray(kindName(kind)) + '\t' + line.toUtf8() + '\n');
            }
            return defaultAnswer(kind);
        });
    } else if (Silent) {
        SetMessageBoxHook({}); // standard error, never blocks
    } else {
        SetMessageBoxHook(showBox);
    }
}

} // namespace quillo
