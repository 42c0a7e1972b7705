// Dimension overrides of an entity: single dimension variables that a dimension, leader or
// tolerance frame sets for itself. They live in the entity's extended data of "ACAD" as one
// list: 1000 "DSTYLE", 1002 "{", pairs of a 1070 item holding the variable's group code and
// the value item (1070 integers, booleans, lineweights and colour indexes, 1040 reals, 1000
// texts, 1005 handles), 1002 "}". An entity's effective value of a variable is its override
// when it has one, else its dimension style's value.
#pragma once
#include "database/objects/OdCmColor.h"
#include "database/objects/OdDbObjectId.h"
#include "geometry/OdGePoint3d.h"
#include "platform/PlatformTypes.h"
#include "runtime/OdResult.h"
#include "runtime/OdSmartPtr.h"
#include "runtime/OdString.h"

class OdDbAuditInfo;
class OdDbDimStyleTableRecord;
class OdDbObject;
class OdResBuf;
typedef OdSmartPtr<OdResBuf> OdResBufPtr;

// --- single overrides ------------------------------------------------------------------------

// The first 1002 "{" item of the chain, or null.
OdResBuf* odDbFindFirstBrace(OdResBuf* chain);
// From the item after "{", the value item of the first pair whose key is the code, or null;
// the scan ends at the first item that is not a 1070 key with a successor.
OdResBufPtr odDbFindDimOverrideValue(OdResBuf* brace, int code);
// The value item of the entity's override of the code (a copy), or null.
OdResBufPtr odDbGetDimOverride(const OdDbObject* object, int code);
bool odDbHasDimOverride(const OdDbObject* object, int code);
// Stores or replaces one override; a new pair goes right after "{". The entity must be open
// for write (62 otherwise, nothing stored).
void odDbSetDimOverride(OdDbObject* object, int code, OdResBuf* value);
// Removes the override when there is one; an item inside the list that is neither a key nor
// the closing "}" raises eBadDxfSequence and changes nothing.
void odDbRemoveDimOverride(OdDbObject* object, int code);

// The style's value of the variable as a value item. A style id that does not open as a
// dimension style gives the first dimension style of the entity's drawing.
OdResBufPtr odDbGetStyleDimVar(const OdDbObjectId& styleId, int code, const OdDbObject* object);
// The override when there is one, else the style's value.
OdResBufPtr odDbGetEffectiveDimVar(const OdDbObjectId& styleId, int code, const OdDbObject* object);
// The effective arrow block of dimblk (342), dimblk1 (343) or dimblk2 (344): the override by
// id, else the override by arrow name (5, 6, 7), else the style's.
OdDbObjectId odDbGetDimArrowBlock(const OdDbObjectId& styleId, const OdDbObject* object, int code);
// Fills the target record's variables with the style's and applies the entity's overrides;
// a pair whose value does not fit its variable is passed over and gives eInvalidResBufWithDimensionStyleData, else 0. A null
// style id takes the drawing's first dimension style. The target must be open for write.
OdResult odDbMergeDimStyleOverrides(const OdDbObjectId& styleId, const OdDbObject* object,
                                    OdDbDimStyleTableRecord* target);

// One effective getter and one override setter per variable (OdDbDimOverride::dimasz,
// OdDbDimOverride::setDimasz), and the override test (hasDimasz). A getter whose override
// cannot be read as the variable's type warns the host with 311 and gives the default of the
// drawing's measurement. A setter checks the value as the dimension style's setter does
// (OdError_InvalidSysvarValue, nothing stored) unless undo is replaying the entity.
namespace OdDbDimOverride
{
#define DIMVAR(order, NAME, Name, name, code, Type, imperial, metric) \
  Type name(const OdDbObjectId& styleId, const OdDbObject* object);    \
  void set##Name(OdDbObject* object, const Type& value);               \
  bool has##Name(const OdDbObject* object);
#include "database/symtab/OdDimVars.def"
#undef DIMVAR
}  // namespace OdDbDimOverride

// --- two values of a dimension in extended data of their own --------------------------------

// From the item after the chain's first item, the value item of the first tag/value pair whose
// tag (a 1070 item) is the given one, or null.
OdResBufPtr findXDataValue(OdResBuf* chain, int tag);
// The jog height factor: the real under tag 388 of "ACAD_DSTYLE_DIMJAG" (0.0 when missing), and
// that value when its magnitude exceeds 1e-10, else 1.5.
double dimJagFromXData(const OdDbObject* object);
double dimJagFactor(const OdDbObject* object);
void setDimJagXData(OdDbObject* object, double value);
// The flag under tag 392 of "ACAD_DSTYLE_DIMTALN" (false when missing).
bool dimTalnFromXData(const OdDbObject* object);
void setDimTalnXData(OdDbObject* object, bool flag);

// --- properties kept in extended data of their own ------------------------------------------
// Each lives under a marker in its application's data ("ACAD_DSTYLE_..."): getters need the
// object open for read and answer the default when the marker is absent; setters need it open
// for write, overwrite the marker's value or append the pair (registering the application when
// the object has no data of it yet).

// Overwrites the value under the tag, or appends the pair.
void odDimStoreXDataValue(OdDbObject* object, const OdChar* application, int tag, const OdResBufPtr& value);

// The jog symbol of a linear dimension ("ACAD_DSTYLE_DIMJAG_POSITION": 387 flags, bit 0 shown
// and bit 1 placed by the user; 389 its position) and its height ("ACAD_DSTYLE_DIMJAG" 388).
bool odDimJogSymbolOn(const OdDbObject* dimension);
// Turning it on without a position places it at the default position.
void odDimSetJogSymbolOn(OdDbObject* dimension, bool on, const OdGePoint3d& defaultPosition);
OdGePoint3d odDimJogSymbolPosition(const OdDbObject* dimension);
// Shows the symbol, placed by the user, at the point.
void odDimSetJogSymbolPosition(OdDbObject* dimension, const OdGePoint3d& position);
bool odDimJogPositionUserSet(const OdDbObject* dimension);
// Changes bit 1 only where the flags exist.
void odDimSetJogPositionUserSet(OdDbObject* dimension, bool on);
double odDimJogSymbolHeight(const OdDbObject* dimension);
// The stored height when not within 1e-10 of 0, else the style's own jog height (its
// "ACAD_DSTYLE_DIMJAG" value, 1.5 when 0), else 1.5 without a style or with a record of
// another class. A style id that does not open raises the open's error.
double odDimEffectiveJogHeight(const OdDbObject* dimension, const OdDbObjectId& styleId);
void odDimSetJogSymbolHeight(OdDbObject* dimension, double height);
// The extension arc of an angular dimension ("ACAD_DSTYLE_DIMANGULAR_EXTENSION" 387).
bool odDimAngularExtArcOn(const OdDbObject* dimension);
void odDimSetAngularExtArcOn(OdDbObject* dimension, bool on);
// The extension arc of a radial dimension ("ACAD_DSTYLE_DIMRADIAL_EXTENSION": 387 shown, 388
// start and 390 end angle); setting an angle shows it.
bool odDimRadialExtArcOn(const OdDbObject* dimension);
double odDimRadialExtArcStartAngle(const OdDbObject* dimension);
double odDimRadialExtArcEndAngle(const OdDbObject* dimension);
void odDimSetRadialExtArcStartAngle(OdDbObject* dimension, double angle);
void odDimSetRadialExtArcEndAngle(OdDbObject* dimension, double angle);

// --- the whole list ----------------------------------------------------------------------------

// Writes the entity's list from a complete set: every variable whose value in the record
// differs from the style's, in the set's order, right after the "ACAD" application item; an
// old list goes first, and no list is kept when nothing differs. The record must be open for
// read (61), the style id must open as a dimension style; both are tested before the entity
// changes.
void odDbSetDimStyleOverrides(const OdDbObjectId& styleId, OdDbObject* object, const OdDbDimStyleTableRecord* record);
// The entity's effective variables into the record (open for write); a damaged list warns
// the host with 311 and the entity's id.
void odDbGetDimStyleData(const OdDbObjectId& styleId, const OdDbObject* object, OdDbDimStyleTableRecord* record);
// Checks that each override's value reads in its variable's kind. A value of the wrong kind
// is reported and, when fixing, becomes the variable's default; a missing or unreadable one
// is reported and, when fixing, removes the entity's whole "ACAD" data.
void odDbAuditDimStyleOverrides(OdDbAuditInfo* info, const OdDbObjectId& entityId);
// The audit of an entity's dimension style reference: a style id that does not open as a
// dimension style record is reported ("DimensionStyle %ls", "Invalid", the name of the drawing's
// first dimension style) and, when fixing and that style exists, replaced by it; then the
// entity's overrides are audited.
void odDbAuditDimStyleReference(OdDbAuditInfo* info, OdDbObject* object, OdDbObjectId& styleId);
