#pragma once

#include "AttorneyList.h"
#include "IniFile.h"

// Velsinor.ini: one section per record, named by its position, with the
// caption and the 26 values under their keys.
namespace AttorneyStore
{

// Every section of the file becomes a record, whatever its name.
void load(const QByteArray &file, AttorneyList &records);
// The whole file for the records as they stand, sections "0".."N-1".
IniWriter save(const AttorneyList &records);

} // namespace AttorneyStore
