// The program's icon picture "Icon128" from the resources folder, for the About window
// and the application's windows. Loaded at the first call that finds it and then kept
// for the run; while it cannot be loaded, every call tries again.
#pragma once

#include <QPixmap>

// The picture, or a null pixmap when there is none.
QPixmap Icon128();
// Forgets the loaded picture (tests).
void ResetIcon128ForTesting();
