#include "datastore/messageboxes.h"

namespace MessageBoxes {

Runner exec = [](QMessageBox &box) { return box.exec(); };

} // namespace MessageBoxes
