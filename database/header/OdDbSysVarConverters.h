// Converters of system-variable values between the form a variable stores and the form a
// user reads and types. Direction 1 turns the user form into the stored form; any other
// direction turns the stored form into the user form. The pointer is given a new buffer; on a
// failure it keeps the old one. A buffer of another kind raises its own error (eInvalidResBuf).
#pragma once
#include "database/filing/OdResBuf.h"

class OdDbDatabase;

// bool (290) / 16-bit 0 or 1 (5003). Direction 1 refuses any other number with
// OdError_InvalidSysvarValue (no name, bounds 0 and 1).
void odSysVarConvertBool(OdDbDatabase* database, OdResBufPtr& value, int direction);
// 8-bit (280) / 16-bit 0..255 (5003). Direction 1 keeps the low 8 bits.
void odSysVarConvertInt8(OdDbDatabase* database, OdResBufPtr& value, int direction);
// Code-page number (5003) / code-page name in capitals (5005). A name of no code page gives
// 0; a number outside 0..45 raises OdError eInvalidInput.
void odSysVarConvertCodePage(OdDbDatabase* database, OdResBufPtr& value, int direction);
// Colour (5011) / its text (5005): "BYLAYER", "BYBLOCK", "RGB:r,g,b" or the colour index.
// Direction 1 refuses another text with OdError_InvalidSysvarValue.
void odSysVarConvertColor(OdDbDatabase* database, OdResBufPtr& value, int direction);
// DIMDSEP's character code (5003) / a text of that one character (5005). Direction 1 counts
// an escape "\U+XXXX" or "\M+nXXXX" as one character (the second decoded with the drawing's
// code page); an empty text, a zero character or more than one character raise OdError eInvalidInput.
// The code 0 gives the empty text.
void odSysVarConvertDimDsep(OdDbDatabase* database, OdResBufPtr& value, int direction);
// Object id (330) / entry name (5005) in the drawing's multiline-style, table-style and
// multileader-style dictionaries, made when missing. A name the dictionary lacks raises
// OdError eInvalidInput; the empty text is the null id.
void odSysVarConvertMlineStyle(OdDbDatabase* database, OdResBufPtr& value, int direction);
void odSysVarConvertTableStyle(OdDbDatabase* database, OdResBufPtr& value, int direction);
void odSysVarConvertMLeaderStyle(OdDbDatabase* database, OdResBufPtr& value, int direction);
// Object id (330) / record name (5005) in the drawing's text style, layer, linetype,
// dimension style and UCS tables. A name the table lacks raises OdError eInvalidInput; the empty text is
// the null id, and so is "." for a UCS. An id the table does not hold shows as the empty text.
void odSysVarConvertTextStyle(OdDbDatabase* database, OdResBufPtr& value, int direction);
void odSysVarConvertLayer(OdDbDatabase* database, OdResBufPtr& value, int direction);
void odSysVarConvertLinetype(OdDbDatabase* database, OdResBufPtr& value, int direction);
void odSysVarConvertDimStyle(OdDbDatabase* database, OdResBufPtr& value, int direction);
void odSysVarConvertUcs(OdDbDatabase* database, OdResBufPtr& value, int direction);
