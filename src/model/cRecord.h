// One transaction of a ledger. Records are shared by reference between the ledger
// and whoever borrows it (reports, payee rules), so a change is seen by all holders.
#pragma once

#include "platform/Date.h"

#include <QString>
#include <cstdint>
#include <memory>
#include <optional>

namespace qif {
struct QifTransaction;
}

class cRecord {
public:
    std::optional<platform::Date> txDate; // none: the record has no date
    QString Payee;
    double Amount = 0; // negative: payment; zero or positive: deposit
    std::int64_t CheckNumber = 0; // 0: none
    QString Category;
    QString Memo;
    std::int64_t index = 0; // position in register order; -1 for a new record

    // An empty record, index -1.
    cRecord();
    // A record read from one import text: kind 1 is one rescue-file record, kind 2 one
    // QIF transaction (lines separated by CR). Other kinds fill nothing. index starts at 0.
    cRecord(int kind, const QString& text);
    // The record of one QIF transaction already read, as kind 2 makes it: index 0.
    explicit cRecord(qif::QifTransaction&& fields);

    QString toXML() const; // one "<Record>" element of the rescue file
    bool isIncome() const; // the category is an income category of Module1::myCategories
    QString toSQL() const; // the value list of one INSERT into Records
    // Reads the program's date text ("3/15/2021", "1/1/1899") into txDate.
    void SetDate(const QString& text);

    // Date text as the files write it: the short date, or "1/1/1899" when there is none.
    QString DateText() const;

private:
    void ImportQIF(const QString& text);
    void SetQifFields(qif::QifTransaction&& t);
    void ImportCVL(const QString& text);
};

using cRecordPtr = std::shared_ptr<cRecord>;
