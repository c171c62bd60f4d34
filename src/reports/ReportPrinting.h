// Printing a report: its rows as a table of the table printer, in landscape, with a
// heading row repeated at the top of every page.
#pragma once

#include "reports/ReportRows.h"

class tpPrinter;

namespace reports {

// Fills the printer with the report's table: the heading row (12-point Arial, a line
// under each cell) as a repeated table header, then one body row per report row
// (11-point Arial, justified, negative numbers in red, shaded cells on EEEEEE).
void FillPrinter(tpPrinter& printer, const Report& report);

// FillPrinter, then prints through the print dialog with the application's page setup
// (made on the first print and kept for every later one).
void SetupPrint(tpPrinter& printer, const Report& report);

// What "Print" does: a printer with 5 mm margins in landscape, filled and printed.
void Print2(const Report& report);

} // namespace reports
