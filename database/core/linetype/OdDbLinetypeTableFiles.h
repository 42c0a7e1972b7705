// Linetype definition files and the drawing's linetype table: writing every linetype of a
// drawing as definition text, and loading the definitions of a file whose names match a
// pattern into the table (with the text styles their shapes need).
#pragma once
#include <string>
#include "database/core/io/OdDbLinetypeFile.h"
#include "runtime/OdString.h"

struct OdDbLookupResult;

class OdDbDatabase;
class OdDbSymbolTable;
class OdStreamBuf;

// Writes the byte-order mark of the encoding, then a header line and a pattern line for
// every live linetype but ByLayer, ByBlock and Continuous. A shape element takes its name
// from the style's shape file (odDbShapeNameInFile); when that fails, the error (naming the
// linetype and why) raises before anything is written. Encodings: 0, 21, 22 and any
// unknown code UTF-16LE; 1 the system code page (no mark); 11 UTF-8; 23 UTF-16BE; 31, 32
// UTF-32LE; 33 UTF-32BE.
void odDbWriteLinetypeFile(OdDbDatabase* database, OdStreamBuf* stream, int encoding);

// Stores one definition as a new linetype record of the table: text elements take the text
// style of their name, shape elements the style of their shape file (one is made when no
// style uses the file) and the shape's number in it (odDbShapeNumberInFile). False, with the
// reason in why, when a style or a shape is not found; the tables are then as they were. A
// name the table holds already: option 1 keeps the existing record, option 2 gives it the new
// definition (its id stays), any other option raises OdError_DuplicateRecordName.
bool odDbStoreLinetypeDefinition(const OdDbLinetypeDefinition& definition, OdDbSymbolTable* textStyles,
                                 OdDbSymbolTable* linetypes, int duplicateOption, OdDbLookupResult* why = nullptr);

// Loads every definition of the file whose name matches the pattern (comma-separated
// alternatives, "~" negates). OdError eUndefinedLineType "Undefined LineType" when a definition does not
// parse or store (those before it stay in the table; the one at fault changes nothing, and
// why it did not store is the error's previous error) or when none matched. The file's text
// is read by its byte-order mark: UTF-8, UTF-16 or UTF-32; without one as UTF-8 when it is
// valid UTF-8, else in the system code page.
void odDbLoadLinetypeFile(OdDbDatabase* database, const OdString& namePattern, const OdString& fileName,
                          int duplicateOption);
// The text of a file's bytes, read as the loader reads them.
OdString odDbDecodeLinetypeFileText(const std::string& bytes);
// The same for text already decoded.
void odDbLoadLinetypeText(OdDbDatabase* database, const OdString& namePattern, const OdString& text,
                          int duplicateOption);
