// Entry row of the main window: the five entry buttons, New Record, Record and the
// cell events of lbNewRecord.
#include "register/Window1.h"

void Window1::btnNewRecord_Action() {}
void Window1::btnDeleteRecord_Action() {}
void Window1::Timer1_Action() {}
void Window1::btnEditRecord_Action() {}
void Window1::btnCancel_Action() {}
void Window1::btnRecord_Action() {}
bool Window1::lbNewRecord_CellKeyDown(int, int, const QString&) { return false; }
bool Window1::lbNewRecord_CellClick(int, int, int, int) { return false; }
void Window1::lbNewRecord_CellAction(int, int) {}
void Window1::lbNewRecord_CellTextChange(int, int) {}
bool Window1::lbNewRecord_ConstructContextualMenu(QMenu*, int, int) { return false; }
bool Window1::lbNewRecord_ContextualMenuAction(QAction*) { return false; }
void Window1::ShowNewRecord() {}
void Window1::NewRecordPushed(bool) {}
void Window1::RecordPushed() {}
