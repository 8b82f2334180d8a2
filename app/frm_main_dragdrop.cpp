// TfrmMain: drag and drop between the picture lists and the album list.
#include "app/frm_main.h"

namespace quillo {

} // namespace quillo
