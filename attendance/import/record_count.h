#pragma once

#include <QString>

// Lines of a text file, counting a last line without a line end; 0 for an empty, missing
// or unreadable file. Only sizes the progress gauge of the import.
int TransferFileRecordCount(const QString& fileName);
