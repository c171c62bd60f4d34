/*
 * Defines the shared dialog slots; each starts null, empty or false.
 */
#include "dialogs/DialogSlots.h"

namespace Module1 {

LedgerWindow* useMyParent = nullptr;
std::shared_ptr<iniClass> myINI;
QString gString;
bool gBoolean = false;

} // namespace Module1
