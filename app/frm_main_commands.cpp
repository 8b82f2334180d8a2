// TfrmMain: the picture and album commands and the idle update of the actions.
#include "app/frm_main.h"

namespace quillo {

bool TfrmMain::LaunchEditor(const QString& FileName) {
    Q_UNUSED(FileName);
    return false;
}

void TfrmMain::actNewPhotoAlbumExecute() {
    // the new album wizard
}

} // namespace quillo
