// The system variables that show header data in another form: CPLOTSTYLE (the current plot
// style as a name: "ByColor" in a colour-dependent drawing, else "ByLayer", "ByBlock" or a key of
// the plot style name dictionary), TEXTSTYLE and TEXTSIZE through the database's own setters
// (the style and its size kept in step), and DIMUNIT combined from DIMLUNIT and DIMFRAC.
#pragma once

class OdDbDatabase;
class OdRxDictionary;
class OdResBuf;

// The apply step of CPLOTSTYLE: the name in upper case; BYLAYER and BYBLOCK set the type with
// a null id, the dictionary's default entry type 2, any other name type 3 with its entry (a
// placeholder added under the name when missing). A name that does not fit the plot style
// mode raises OdError eNotApplicable.
void odDbApplyPlotStyleName(const OdResBuf* value, OdDbDatabase* database);

// Registers CPLOTSTYLE, DIMUNIT, TEXTSTYLE (with the text style converter) and TEXTSIZE,
// replacing the header's read-only entries of the last two.
void odDbRegisterStyleSysVars(OdRxDictionary* dictionary);
