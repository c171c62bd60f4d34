// The process-wide slots through which a main window and the dialog it opens meet
// (dialogs take no arguments and return nothing): the window the dialog acts on, the
// preferences file, and the results of the search prompt and the date-range dialog.
#pragma once

#include <QString>
#include <memory>

class LedgerWindow;
class iniClass;

namespace Module1 {

// The main window that the open dialog acts on.
extern LedgerWindow* useMyParent;
// The preferences file; set once at start-up.
extern std::shared_ptr<iniClass> myINI;
// Result of the search prompt, and of the date-range dialog (True: OK pressed).
extern QString gString;
extern bool gBoolean;

} // namespace Module1
