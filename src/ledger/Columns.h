// The register's columns, in order: the register list's, the entry row's and the report
// scratch rows' cells alike.
#pragma once

namespace ledger {

enum RegisterColumn {
    ColDate,
    ColNumber,
    ColPayee,
    ColCategory,
    ColMemo,
    ColPayment,
    ColDeposit,
    ColBalance,
    kColumns
};

} // namespace ledger
