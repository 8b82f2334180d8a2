// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Output parameters of one web album run and the generator's progress callback.
#include <QString>
#include <cstdint>
#include <functional>

namespace quillo {

class TTemplate;

struct TSaveParameters {
    QString Folder; // output folder, ending with '/'
    QString Title;
    QString Description;
    QString HomePage;
    QString Footer;
    bool ResizePhotos = false;
    int32_t Width = 0; // 0 when resizing is off
    int32_t Height = 0;
    bool KeepProportions = false;
    bool OnlyIfLarger = false;
    // Photos and thumbnails keep the GPS position of their source; otherwise it is removed.
    bool KeepLocation = false;
    QString Album; // the album the web album is made of, recorded in the folder
};

// Called on the generator's (calling) thread, in order: template, file name, position, maximum,
// action text. Returning false stops the run after the step just reported (a silent
// Exception); files already written stay.
using TProgressFeedback = std::function<bool(const TTemplate& Template, const QString& FileName,
                                             int Position, int Maximum, const QString& Action)>;

} // namespace quillo
