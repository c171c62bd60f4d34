// The four kinds of document the program saves, opens or imports, used as the
// filters of the file dialogs.
#pragma once

#include "platform/Dialogs.h"

#include <QString>
#include <QStringList>
#include <vector>

namespace FileTypes1 {

struct FileType {
    QString Name; // display name
    QStringList Extensions; // with the point (".cvlsf")
    QString Identifier; // type identifier; empty for the types defined elsewhere
    bool Imported = false; // defined outside the program (QIF, CSV)
    QString MacType, MacCreator, MimeType, ConformsTo; // all empty

    // The dialog filter: "*" + each extension, and its lower-case form where that
    // differs, since Linux file names are case-sensitive.
    platform::FileFilter Filter() const;
};

// Creates the four types once; later calls do nothing. The accessors call it too,
// so a type is never missing.
void _Initialize();

const FileType& Corvale();
const FileType& CorvaleRescue();
const FileType& QIF();
const FileType& CSV();
// Ledger file, QIF, rescue file, CSV, in that order.
const std::vector<FileType>& pAllFileTypes();

} // namespace FileTypes1
