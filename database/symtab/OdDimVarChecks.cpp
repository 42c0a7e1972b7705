// The value checks of the dimension-variable setters, by group code.
#include "database/symtab/OdDimVarChecks.h"
#include <cfloat>
#include "database/core/database/OdDbDatabaseAccess.h"
#include "database/header/OdError_InvalidSysvarValue.h"
#include "database/objects/OdCmColor.h"
#include "database/symtab/OdDbSymbolTable.h"
#include "runtime/OdError.h"

namespace
{
// Refuses bad dimension-variable values by throwing, and neither returns nor changes anything. The
// C++ type of the value picks the overload, and the group code then picks the rule inside it. A
// code without a rule passes, except among references, where a code other than 340 to 344 is held
// against the linetype table. Both small integer types share one range table, while an OdInt32 is
// checked as a lineweight.
const double kDimVarPi = 3.14159265358979323846;

// Both bounds belong to the range: for code 277 the values 1 and 6 pass, while 0 throws with the
// bounds 1 and 6.
struct IntRange { int code; int lower; int upper; };
const IntRange kIntRanges[] = {
    {179, 0, 8}, {171, 0, 8}, {274, 0, 8}, {286, 0, 15}, {273, 1, 8}, {285, 0, 15}, {289, 0, 3}, {275, 0, 4},
    {79, 0, 3},  {271, 0, 8}, {276, 0, 2}, {280, 0, 4},  {277, 1, 6}, {77, 0, 4},   {272, 0, 8}, {279, 0, 2},
    {283, 0, 2}, {284, 0, 15}, {78, 0, 15}, {69, 0, 2},  {90, 0, 2},
};

void checkInteger(int code, const OdChar* name, int value)
{
  // A code without a row runs through the loop and is accepted.
  for (const IntRange& range : kIntRanges)
    if (range.code == code && (value < range.lower || value > range.upper))
      throw OdError_InvalidSysvarValue(OdString(name), range.lower, range.upper);
}
}  // namespace

// The two bool variables that are checked take both values.
void odDbCheckDimVar(OdDbDatabase*, int, const OdChar*, bool) {}
void odDbCheckDimVar(OdDbDatabase*, int, const OdChar*, const OdString&) {}
void odDbCheckDimVar(OdDbDatabase*, int, const OdChar*, const OdCmColor&) {}

void odDbCheckDimVar(OdDbDatabase*, int code, const OdChar* name, OdInt16 value) { checkInteger(code, name, value); }
void odDbCheckDimVar(OdDbDatabase*, int code, const OdChar* name, OdUInt8 value) { checkInteger(code, name, value); }

void odDbCheckDimVar(OdDbDatabase*, int code, const OdChar* name, double value)
{
  struct RealRange { int code; double lower; double upper; };
  static const RealRange kRanges[] = {{143, DBL_MIN, DBL_MAX}, {148, 0.0, DBL_MAX}, {41, 0.0, DBL_MAX}, {46, 0.0, DBL_MAX}};
  // The test is negated so that NaN, which fails both comparisons, is refused too. DBL_MIN is the
  // smallest positive normal double, so code 143 refuses 0.0 where 148, 41 and 46 accept it.
  for (const RealRange& range : kRanges)
    if (range.code == code && !(value >= range.lower && value <= range.upper))
      throw OdError_InvalidSysvarValue(OdString(name), range.lower, range.upper);
  if (code == 50) {
    // In radians, about 0.0872665 to 1.5707963. The slack lets a right angle rounded up to
    // 1.5707963268 pass, about 5e-12 over the bound.
    const double lower = 5.0 * kDimVarPi / 180.0, upper = kDimVarPi / 2.0;
    if (!(value >= lower - 1e-10 && value <= upper + 1e-10)) throw OdError_InvalidSysvarValue(OdString(name), lower, upper);
    return;
  }
  // Not below zero, or (dimtfac, dimtxt) above zero.
  switch (code) {
    case 43: case 44: case 42: case 45: case 40: case 142:
      if (!(value >= 0.0)) throw OdError_InvalidSysvarValue(OdString(name));
      return;
    case 146: case 140:
      if (!(value > 0.0)) throw OdError_InvalidSysvarValue(OdString(name));
      return;
    default: return;
  }
}

void odDbCheckDimVar(OdDbDatabase*, int code, const OdChar* name, OdInt32 value)
{
  static const OdInt32 kWeights[] = {-3, -2, -1, 0,  5,  9,  13, 15, 18,  20,  25,  30,  35,  40,
                                     50, 53, 60, 70, 80, 90, 100, 106, 120, 140, 158, 200, 211};
  if (code != 371 && code != 372) return;
  // Only an exact match passes: 10 throws although it lies between 9 and 13.
  for (OdInt32 weight : kWeights)
    if (weight == value) return;
  throw OdError_InvalidSysvarValue(OdString(name));
}

// A reference must name a record of its table: the block table for the arrows, the text style
// table (null refused) or the linetype table.
void odDbCheckDimVar(OdDbDatabase* database, int code, const OdChar* name, const OdDbObjectId& id)
{
  const bool textStyle = code == 340;
  // A null arrow or linetype is accepted here; a null text style goes on and throws before a table
  // is opened.
  if (id.isNull() && !textStyle) return;
  if (!database) database = id.database();
  if (!database || id.isNull()) throw OdError_InvalidSysvarValue(OdString(name));
  OdDbObjectId tableId;
  if (code >= 341 && code <= 344)
    tableId = OdDbAccess::blockTableId(database);
  else if (textStyle)
    tableId = OdDbAccess::textStyleTableId(database);
  else
    tableId = OdDbAccess::linetypeTableId(database);
  OdDbObjectPtr object;
  const OdResult opened = tableId.openObjectResult(object, OdDbObject::kForRead);
  // A table that does not open raises the result of the opening, which keeps that failure apart
  // from a refused value.
  if (opened != eOk) throw OdError(opened);
  OdDbSymbolTable* table = dynamic_cast<OdDbSymbolTable*>(object.get());
  if (!table || !table->has(id)) throw OdError_InvalidSysvarValue(OdString(name));
}
