// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The pictures handed to the web album generator, with the album's name and description that
// the publishing wizard offers as defaults.
#include <QString>
#include <optional>
#include <vector>

namespace quillo {

struct TImageTemplate {
    QString FileName; // full path of the source picture
    QString Keywords;
    QString URL;
    QString Date;
    QString Title;
    QString Caption;
    QString Place = QString();
};

class TImagesList {
public:
    // Appends a copy and returns the new count.
    int Add(const TImageTemplate& record);
    int Count() const { return int(FItems.size()); }
    // A copy of the record at index; nothing outside 0..Count()-1.
    std::optional<TImageTemplate> Get(int index) const;
    // Overwrites the record at a valid index; other indexes are ignored.
    void Put(int index, const TImageTemplate& record);

    QString Title;
    QString Description;

private:
    std::vector<TImageTemplate> FItems;
};

} // namespace quillo
