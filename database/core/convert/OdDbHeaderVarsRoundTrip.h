// The round trip of newer header values through files of R2000 and older: the colour-book
// and material dictionaries travel as handles in the header round-trip dictionary, and the
// current text style's size comes back after a load.
//
// The header variables that such files keep in the variable dictionary need the dictionary
// variable class, which this kit does not have yet: these passes leave them out.
#pragma once

class OdDbDatabase;

// Before a save as R2000 or older with round-trip data: "COLORDICT" and "MATERIALDICT" of
// "ACDBHEADERROUNDTRIPXREC" name the colour-book and material dictionaries when they exist.
void odDbSaveHeaderVarsPre2004(OdDbDatabase* database);
// After a load of R2000 or older: a missing "ACAD_COLOR" or "ACAD_MATERIAL" is made again,
// empty, under the handle the file holds; then the round-trip dictionary is erased.
void odDbRestoreHeaderVarsPre2004(OdDbDatabase* database, bool fromDxf);
// After a load newer than R2000: TEXTSIZE takes the current text style's prior size.
void odDbRestoreHeaderVars2004(OdDbDatabase* database);
