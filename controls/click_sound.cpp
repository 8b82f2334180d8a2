// SPDX-License-Identifier: GPL-3.0-or-later
#include "controls/click_sound.h"

#include "Source/resources.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>

namespace quillo {

namespace {

// Plays the click through a replaceable hook or, without one, a desktop player started detached.
// The first click without a hook finds the player and writes the sound to a temporary file; that
// result, failure included, is kept for the life of the process.
ClickSoundHook& hook() {
    static ClickSoundHook h;
    return h;
}

// The player and the sound file are looked up once per process; an empty player means silence.
struct Player {
    QString program;
    QString file;
};

const Player& player() {
    static const Player p = [] {
        Player result;
        for (const char* name : {"paplay", "aplay"}) {
            result.program = QStandardPaths::findExecutable(QString::fromLatin1(name));
            if (!result.program.isEmpty()) break;
        }
        if (result.program.isEmpty()) return result;
        const QByteArray wav = LoadResourceData(TResource::ClickSound);
        const QString dir = QDir::tempPath() + QStringLiteral("/Quillo");
        QDir().mkpath(dir);
        result.file = dir + QStringLiteral("/click.wav");
        QFile f(result.file);
        // A sound that could not be written is treated like a missing player, so later clicks stay
        // silent.
        if (wav.isEmpty() || !f.open(QIODevice::WriteOnly) || f.write(wav) != wav.size())
            result.program.clear();
        return result;
    }();
    return p;
}

} // namespace

ClickSoundHook SetClickSoundHook(ClickSoundHook h) {
    return std::exchange(hook(), std::move(h));
}

void PlayClickSound() {
    if (hook()) {
        hook()();
        return;
    }
    const Player& p = player();
    if (p.program.isEmpty()) return;
    QStringList args;
    // "paplay" also ends in "aplay", so it has to be ruled out; -q keeps aplay from printing what
    // it plays.
    if (p.program.endsWith(QLatin1String("aplay")) && !p.program.endsWith(QLatin1String("paplay")))
        args << QStringLiteral("-q");
    args << p.file;
    QProcess::startDetached(p.program, args);
}

} // namespace quillo
