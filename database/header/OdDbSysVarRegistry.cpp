// The by-name setter callbacks of the header variables and their registration.
#include "database/header/OdDbSysVarRegistry.h"
#include <cstring>
#include "database/annotation/OdDbAnnotationScale.h"
#include "database/objects/OdCmColor.h"
#include "database/header/OdError_InvalidSysvarValue.h"
#include "database/core/database/OdDbHeaderVarKinds.h"
#include "database/core/database/OdDbHeaderVarReaders.h"
#include "database/header/OdDbAppVars.h"
#include "database/header/OdDbHeaderSetters.h"
#include "database/header/OdDbFileSysVars.h"
#include "database/header/OdDbFrameSysVars.h"
#include "database/header/OdDbSpaceSysVars.h"
#include "database/header/OdDbStyleSysVars.h"
#include "database/header/OdDbViewportSysVars.h"
#include "database/header/OdDbSysVarConverters.h"
#include "database/header/OdDbSysVarDictionary.h"
#include "runtime/OdError.h"

namespace
{
// A by-name value in the variable's kind; a buffer of another kind raises its own error.
template <class T>
void readValue(const char*, OdDbDatabase* db, const OdResBuf* rb, T& v)
{
  odDbReadByName(db, rb, v);
}
// LOFTPARAM is kept in 32 bits but given as an 8-bit value, widened with its sign.
void readValue(const char* name, OdDbDatabase* db, const OdResBuf* rb, OdInt32& v)
{
  if (std::strcmp(name, "LOFTPARAM") == 0) v = odDbCodedValueFromResBuf(rb, true);
  else odDbReadByName(db, rb, v);
}
// Points come as 3D points; a 2D variable takes x and y.
void readValue(const char*, OdDbDatabase*, const OdResBuf* rb, OdGePoint3d& v) { v = rb->getPoint3d(); }
void readValue(const char*, OdDbDatabase*, const OdResBuf* rb, OdGePoint2d& v)
{
  const OdGePoint3d& p = rb->getPoint3d();
  v = OdGePoint2d(p.x, p.y);
}

template <class T>
OdResult setByName(const char* name, void (*set)(OdDbDatabase*, const T&), OdDbDatabase* db, const OdResBuf* rb)
{
  if (!db || !rb) return eNullObjectPointer;
  T value{};
  readValue(name, db, rb, value);
  set(db, value);
  return eOk;
}

#define HDRSET(opcode, NAME, Type, kind) \
  OdResult odSysVarSetter_##NAME(OdDbDatabase* db, const OdResBuf* rb) { return setByName<Type>(#NAME, &odDbSet##NAME, db, rb); }
#include "database/core/database/OdDbHeaderSetters.def"
#undef HDRSET

// TILEMODE changes by making the model or the paper layout current.
OdResult setTileModeByName(OdDbDatabase* db, const OdResBuf* rb)
{
  if (!db || !rb) return eNullObjectPointer;
  db->setTILEMODE(rb->getBool());
  return eOk;
}

// The current annotation scale by its name in the drawing's scale list.
OdResult setAnnoScaleByName(OdDbDatabase* db, const OdResBuf* rb)
{
  if (!db || !rb) return eNullObjectPointer;
  OdDbAnnotationScalePtr scale = odDbAnnotationScaleOf(db, rb->getString());
  if (scale.isNull()) throw OdError_InvalidSysvarValue(OD_T("CANNOSCALE"));
  db->setCANNOSCALE(scale.get());
  return eOk;
}

// The name of the current annotation scale; empty when there is none.
OdResBufPtr getAnnoScale(OdResBufPtr& out, OdDbDatabase* db)
{
  if (!db) throw OdError(eNullObjectPointer);
  db->getScaleListDictionaryId(true);
  OdRxObjectPtr current = db->getCANNOSCALE();
  const OdDbAnnotationScale* scale = dynamic_cast<const OdDbAnnotationScale*>(current.get());
  out = OdResBuf::newRb(5000);
  out->setRestype(5005);
  out->setString(scale ? scale->getName() : OdString());
  return out;
}

// The number of undo marks; this database keeps none.
OdResBufPtr getUndoMarks(OdResBufPtr& out, OdDbDatabase* db)
{
  if (!db) throw OdError(eNullObjectPointer);
  out = OdResBuf::newRb(5000);
  out->setRestype(5010);
  out->setInt32(0);
  return out;
}

struct SetterRow
{
  const char* name;
  OdSysVarInfo::Setter setter;
};

const SetterRow kSetters[] = {
#define HDRSET(opcode, NAME, Type, kind) {#NAME, &odSysVarSetter_##NAME},
#include "database/core/database/OdDbHeaderSetters.def"
#undef HDRSET
    {"TILEMODE", &setTileModeByName},
    {"CANNOSCALE", &setAnnoScaleByName},
};

bool registrySameName(const OdString& name, const char* ascii)
{
  const int n = int(std::strlen(ascii));
  if (name.getLength() != n) return false;
  for (int i = 0; i < n; ++i) {
    OdChar c = name.getAt(i);
    if (c >= 'a' && c <= 'z') c = OdChar(c - 'a' + 'A');
    if (c != OdChar(ascii[i])) return false;
  }
  return true;
}

// The header variables of the header list, in its order, each with its converter and whether
// it is read only by name; the application variables follow them.
struct HeaderRow
{
  const char* name;
  OdSysVarInfo::Converter converter;
  bool readOnly;
  bool registered;
};
#define HDR_BYNAME_BYNAME(converter) OdSysVarInfo::Converter(converter), false, true
#define HDR_BYNAME_READONLY(converter) OdSysVarInfo::Converter(converter), true, true
#define HDR_BYNAME_NOTBYNAME nullptr, false, false
constexpr HeaderRow kHeaderRows[] = {
#define HDRVAR_ROW(order, NAME, Type, kind, imperial, metric, flags, rule, byName, dxf, setter, dwg) \
  {#NAME, HDR_BYNAME_##byName},
#define HDRVAR_SCALE(order, NAME) {#NAME, nullptr, false, true},
#include "database/core/database/OdDbHeaderVars.def"
#undef HDRVAR_SCALE
#undef HDRVAR_ROW
};
#undef HDR_BYNAME_BYNAME
#undef HDR_BYNAME_READONLY
#undef HDR_BYNAME_NOTBYNAME

constexpr int registeredCount()
{
  int n = 0;
  for (const HeaderRow& row : kHeaderRows) n += row.registered ? 1 : 0;
  return n;
}
static_assert(registeredCount() == 156, "156 header variables by name");

void registerRow(OdRxDictionary* dictionary, const char* name, OdSysVarInfo::Getter getter,
                 OdSysVarInfo::Setter setter, OdSysVarInfo::Converter converter)
{
  // An entry without a getter would make a name that cannot even be read: stop instead.
  if (!getter) throw OdError(eNotImplementedYet);
  odDbRegisterSysVar(dictionary, OdString(name, 0), getter, setter, converter);
}
}  // namespace

OdSysVarInfo::Setter odDbHeaderVarSetter(const OdString& name)
{
  for (const SetterRow& row : kSetters)
    if (registrySameName(name, row.name)) return row.setter;
  return nullptr;
}

void odDbRegisterHeaderVariables(OdRxDictionary* dictionary)
{
  for (const HeaderRow& row : kHeaderRows) {
    if (!row.registered) continue;
    const OdString name(row.name, 0);
    OdSysVarInfo::Getter getter = std::strcmp(row.name, "CANNOSCALE") == 0 ? getAnnoScale : odDbHeaderVarGetter(name);
    OdSysVarInfo::Setter setter = row.readOnly ? nullptr : odDbHeaderVarSetter(name);
    registerRow(dictionary, row.name, getter, setter, row.converter);
  }
  odDbRegisterAppVariables(dictionary);
  registerRow(dictionary, "TDCREATE", odDbHeaderVarGetter(OD_T("TDCREATE")), nullptr, nullptr);
  registerRow(dictionary, "TDUPDATE", odDbHeaderVarGetter(OD_T("TDUPDATE")), nullptr, nullptr);
  registerRow(dictionary, "UNDOMARKS", getUndoMarks, nullptr, nullptr);
  odDbRegisterUserVariables(dictionary);
  // DIMDSEP's user form is one character, escapes included.
  if (OdSysVarInfoPtr dimdsep = odDbSysVarInfo(OD_T("DIMDSEP"))) dimdsep->m_converter = odSysVarConvertDimDsep;
  odDbRegisterSpaceSysVars(dictionary);
  odDbRegisterFileSysVars(dictionary);
  odDbRegisterViewportSysVars(dictionary);
  odDbRegisterFrameSysVars(dictionary);
  odDbRegisterStyleSysVars(dictionary);
}

void odDbInstallHeaderVariables() { odDbInstallSysVarChecks(); }

namespace
{
// The setter checks are installed as soon as this library is loaded.
const bool s_registrationInstalled = (odDbInstallHeaderVariables(), true);
}  // namespace

bool odDbHeaderVariablesInstalled() { return s_registrationInstalled; }
