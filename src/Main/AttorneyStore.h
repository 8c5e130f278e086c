#pragma once

#include "AttorneyList.h"
#include "IniFile.h"

// Velsinor.ini: one section per record, named by its position, with the
// caption and the 26 values under their keys. Lines before the first
// section belong to no record and stay at the head of the file.
namespace AttorneyStore
{

// What a load found besides the records; the save goes by it.
struct FileState {
    // False when the file was there but could not be read and turned into
    // records whole: the file must then stay exactly as it is.
    bool readWhole = true;
    bool hasSections = false;
    QString preamble;
};

// Every section of the file becomes a record, whatever its name. Running
// out of memory loads nothing and reports the file as not read whole.
FileState load(const QByteArray &file, AttorneyList &records);
// A file that cannot be read loads nothing.
FileState load(const IniFile &file, AttorneyList &records);

// Whether the exit save writes the file at all: never after a load that
// did not complete, and not when neither the file nor the list holds a
// record (a file of other text, or none, is left alone).
bool mustWrite(const FileState &state, const AttorneyList &records);

// The whole file for the records as they stand, sections "0".."N-1",
// after the preamble.
IniWriter save(const AttorneyList &records, const QString &preamble = QString());

} // namespace AttorneyStore
