// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Pictures of several pages (a multi-page TIFF, an animated picture). The program reads, edits
// and writes a picture's first page only, so writing such a file back, or writing an edit of
// it elsewhere, would silently lose the other pages: every write path refuses such a picture
// instead, with a message, and leaves the file as it was.
// Thread: any (each call opens the file on its own).
#include <QString>

namespace quillo {

// The number of pages of FileName as its reader counts them; 1 when it cannot tell (a format
// of one page, an unreadable file).
int PicturePageCount(const QString& FileName);

// The message of the refusal: "<file>" holds <pages> pages; ...
QString SeveralPagesMessage(const QString& FileName, int Pages);

// Throws Exception with SeveralPagesMessage when FileName holds more than one page.
void RefuseSeveralPages(const QString& FileName);

} // namespace quillo
