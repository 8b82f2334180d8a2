// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The album viewer: a header with the shown album's type icon, its title, picture count and
// date, and its description (which the user can fold away), above a thumbnail list of the
// album's pictures. The window itself is never shown: the main window moves pnlAlbumViewer into
// its own layout and tells the viewer which album to show.
// The album is not owned: whoever deletes the shown album first calls SetAlbum(nullptr) (or
// another album). The viewer connects the shown album's OnImagesChange for as long as it shows
// it. Thread: UI thread only.
#include <QWidget>

class QLabel;

namespace quillo {

class TAlbum;
class TPictureList;
class TSkinButton;

class TfrmAlbumViewer : public QWidget {
    Q_OBJECT
public:
    explicit TfrmAlbumViewer(QWidget* parent = nullptr);
    ~TfrmAlbumViewer() override;

    TAlbum* Album() const { return FAlbum; }
    // Shows Album, or nothing for nullptr; the same album again changes nothing.
    void SetAlbum(TAlbum* Album);
    bool ShowDescription() const { return FShowDescription; }
    void SetShowDescription(bool Value);

    void RefreshHeader();
    // RefreshHeader, then entries for the pictures the list does not show yet.
    void Refresh();
    void ImagesChanged(TAlbum* Sender);
    // Sizes the header: the caption line alone while folded; otherwise room for the whole
    // word-wrapped description (85 pixels while no album is shown).
    void LayoutHeader();

    // The list of the shown album's pictures (the album viewer list of the main window).
    TPictureList* PictureList() const { return FPictureList; }

    QWidget* pnlAlbumViewer = nullptr;
    QWidget* pnlHeader = nullptr;
    QWidget* pnlCaption = nullptr;
    QWidget* pbIcon = nullptr;
    QLabel* lblAlbumName = nullptr;
    TSkinButton* sbDown = nullptr;
    TSkinButton* sbUp = nullptr;
    QWidget* lnHeaderRule = nullptr;
    QLabel* lblDescription = nullptr;
    QWidget* pnlDividerBand = nullptr;
    QWidget* pnlDivider = nullptr;
    QWidget* pnlAlbumExplorer = nullptr;

    static constexpr int CaptionHeight = 19;
    static constexpr int UnfoldedEmptyHeight = 85;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    class TViewerList;

    void FormCreate();
    void pbIconPaint();
    void sbUpMouseDown();
    void sbDownMouseDown();
    void pnlAlbumViewerResize();
    void CaptionEdited(int Index, QString& NewCaption);

    bool FShowDescription = false;
    TAlbum* FAlbum = nullptr;
    TPictureList* FPictureList = nullptr;
};

} // namespace quillo
