// The system variables whose value depends on the current space: CVPORT (the number of the
// active viewport), CTAB (the current layout), the extents, limits, limit check and insertion
// base, and the UCS variables, each read from the model-space or the paper-space header field.
// Their setters share one protocol: the current value is read and compared, an equal value
// ends the call; the value is checked, the change announced to the database reactors and the
// editor reactors, stored, and the result announced.
#pragma once
#include <functional>

#include "database/filing/OdResBuf.h"
#include "database/header/OdDbSysVarDictionary.h"
#include "database/objects/OdDbObjectId.h"
#include "runtime/OdArray.h"

class OdDbDatabase;
class OdRxDictionary;

// How a setter compares the current value with the new one: on/off values as booleans (a
// 16-bit value counts as on when not 0), integers (8-bit ones by their low byte) and reals exactly, points within the default
// tolerance, ids by identity, strings exactly (case included).
enum class OdDbSysVarCompare { kBool, kInt8, kInt16, kReal, kPoint2d, kPoint3d, kId, kString };

// The set protocol of these variables: the getter's current value compared with the new one
// (equal ends the call), then check (when given) before anything is announced, the will-change
// announcements to the database reactors and the editor reactors, apply, and the changed
// announcements. An exception of apply leaves the change announced but not the result.
// Returns eOk.
OdResult odDbSetSysVarValue(OdDbDatabase* database, const OdResBuf* value, const char* name,
                            OdSysVarInfo::Getter getter, OdDbSysVarCompare how, const std::function<void()>& check,
                            const std::function<void()>& apply);

// out made a new buffer of the type; returned for its value to be set.
OdResBuf* odDbNewSysVarValue(OdResBufPtr& out, int type);

// The handles of the viewport table's live records named "*Active", sorted ascending; when
// firstId is given and there are any, it receives the first of them in table order.
OdArray<OdUInt64> odDbActiveVportHandles(OdDbDatabase* database, OdDbObjectId* firstId = nullptr);

// CVPORT: in model space the active record's place among the sorted handles plus 2; in paper
// space (or with no "*Active" record) the number of the current layout's active viewport.
OdResBufPtr odDbViewportNumber(OdResBufPtr& out, OdDbDatabase* database);
// Makes the viewport of that number active. A paper-space layout without a viewport of the
// number raises OdError eInvalidIndex; in model space a number below 2 raises eInvalidInput,
// one past the last record OdError_InvalidIndex.
void odDbSetViewportNumber(const OdResBuf* value, OdDbDatabase* database);

// True when the model-space header fields serve: TILEMODE on, or a model-space viewport of
// the layout active (CVPORT above 1).
bool odDbModelSideActive(OdDbDatabase* database);

// UCSNAME: an orthographic code 1 to 6 as a 16-bit buffer, else the UCS id (330).
OdResBufPtr odDbUcsOrthoOrId(OdInt16 orthoCode, OdResBufPtr& out, const OdDbObjectId& ucsId);
// WORLDUCS: 1 when origin and axes are the world's within the default tolerance, else 0.
OdResBufPtr odDbIsWorldUcs(const OdGePoint3d& origin, OdResBufPtr& out, const OdGeVector3d& xAxis,
                           const OdGeVector3d& yAxis);

// Registers CTAB, CVPORT, EXTMAX, EXTMIN, INSBASE, LIMCHECK, LIMMAX, LIMMIN, UCSNAME, UCSORG,
// UCSXDIR, UCSYDIR and WORLDUCS (CTAB and UCSNAME with their converters).
void odDbRegisterSpaceSysVars(OdRxDictionary* dictionary);
