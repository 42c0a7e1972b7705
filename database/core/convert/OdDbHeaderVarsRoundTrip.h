// The round trip of newer header values: 42 header variables that no file header of the
// older releases holds travel as texts in the variable dictionary ("AcDbVariableDictionary"),
// the colour-book and material dictionaries of R2000 and older files as handles in the header
// round-trip dictionary, and the current text style's size comes back after a load.
#pragma once

class OdDbDatabase;

// Before a save as 2004 or newer (the release): the 28 variables those releases keep in the
// variable dictionary are written there when they differ from their defaults, and for 2004,
// whose header lacks them, PSOLWIDTH and PSOLHEIGHT too.
void odDbSaveHeaderVars2004(OdDbDatabase* database, int release);

// Before a save as R2000 or older with round-trip data: 41 variables go into the variable
// dictionary (made when missing) when they differ from their defaults, DIMASSOC and HIDETEXT
// always; OBSCUREDCOLOR and OBSCUREDLTYPE under the file's names "OBSCOLOR" and "OBSLTYPE";
// an empty table-style dictionary leaves with the CTABLESTYLE entry. "COLORDICT" and
// "MATERIALDICT" of "ACDBHEADERROUNDTRIPXREC" name the colour-book and material dictionaries
// when they exist.
void odDbSaveHeaderVarsPre2004(OdDbDatabase* database);
// After a load of R2000 or older: 42 header variables are set from the variable dictionary
// (INDEXCTL keeps its two low bits; a value refused is reported and its entry erased; the
// PSOLHEIGHT, PSOLWIDTH and CANNOSCALE entries leave it). A missing "ACAD_COLOR" or
// "ACAD_MATERIAL" is made again, empty, under the handle the file holds; then the round-trip
// dictionary is erased.
void odDbRestoreHeaderVarsPre2004(OdDbDatabase* database, bool fromDxf);
// After a load newer than R2000: 29 header variables are set from the variable dictionary
// (of a 2004 file PSOLWIDTH and PSOLHEIGHT too), then TEXTSIZE takes the current text style's
// prior size.
void odDbRestoreHeaderVars2004(OdDbDatabase* database);
