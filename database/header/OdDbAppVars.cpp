// The application-level variables: their rules, getter and setter callbacks and registration.
#include "database/header/OdDbAppVars.h"
#include <cstring>
#include "database/core/database/OdDbDatabase.h"
#include "database/core/database/OdDbDatabaseImpl.h"
#include "database/core/database/OdDbDatabaseUndo.h"
#include "database/core/database/OdRxEvent.h"
#include "database/core/host/OdDbHostAppServices.h"
#include "database/filing/OdDbDwgFiler.h"
#include "database/filing/OdDxfGroupCodeKind.h"
#include "database/header/OdDbHeaderSetters.h"
#include "database/header/OdDbSysVarConverters.h"
#include "runtime/OdError.h"

namespace
{
#define B(n) {n, kSysVarRuleBool, kSysVarWidthInt8, 0, 1, 0, false}
#define R16(n, lo, hi) {n, kSysVarRuleRange, kSysVarWidthInt16, lo, hi, 0, false}
#define R32(n, lo, hi) {n, kSysVarRuleRange, kSysVarWidthInt32, lo, hi, 0, false}
#define RD(n, lo, hi) {n, kSysVarRuleRange, kSysVarWidthDouble, lo, hi, 0, false}
#define NONE(n) {n, kSysVarRuleNone, kSysVarWidthNone, 0, 0, 0, false}
// In the order of the host services' accessors.
const OdDbSysVarRule kAppRules[] = {
    B("ATTREQ"), B("ATTDIA"), B("BLIPMODE"), B("DELOBJ"), B("FILEDIA"), R16("COORDS", 0, 2), R16("DRAGMODE", 0, 2),
    R16("OSMODE", 0, 32767), B("PICKFIRST"), R16("PICKBOX", 0, 50), R16("PICKSTYLE", 0, 3),
    RD("LWDISPSCALE", 0.1, 1.0), {"LWDEFAULT", kSysVarRuleLineWeight, kSysVarWidthInt32, 0, 0, 0, false},
    NONE("FONTALT"), R16("PLINETYPE", 0, 2), B("SAVEROUNDTRIP"), R32("PROXYSHOW", 0, 2), B("TEXTFILL"),
    NONE("PREVIEW_WIDTH"), NONE("PREVIEW_HEIGHT"), R16("GRIPHOVER", 1, 255), R16("GRIPOBJLIMIT", 0, 32767),
    R16("GRIPTIPS", 0, 1), R16("HPASSOC", 0, 1), NONE("LOCALROOTPREFIX"), R16("LOGFILEMODE", 0, 1),
    NONE("MAXHATCHDENSITY"), R16("FIELDDISPLAY", 0, 1), NONE("R12SaveDeviation"), NONE("R12SaveAccuracy"),
    R16("AcisSaveAsMode", 0, 1), R16("UCSVIEW", 0, 1), B("SAVEDWGCHECKSUM"), R16("GRIPBLOCK", 0, 1),
    R16("GRIPCOLOR", 1, 255), R16("GRIPDYNCOLOR", 1, 255), R16("GRIPHOT", 1, 255), R16("GRIPS", 0, 1),
    R16("GRIPSIZE", 1, 255), R16("SAVEFIDELITY", 0, 1), B("DWFOSNAP"), B("DGNOSNAP"), R16("THUMBSIZE", 0, 2),
    R16("PUBLISHHATCH", 0, 1), R16("OPENPARTIAL", 0, 1), NONE("DGNIMPORTMAX"), B("PDFOSNAP"),
    R16("XFADECTL", 0, 90), B("PLINECACHE"), B("DxfTextAdjustAlignment"),
};
#undef B
#undef R16
#undef R32
#undef RD
#undef NONE

const OdDbSysVarRule& ruleOf(const char* name)
{
  for (const OdDbSysVarRule& rule : kAppRules)
    if (std::strcmp(rule.name, name) == 0) return rule;
  throw OdError(eKeyNotFound);
}

int kindOf(const OdResBuf* rb) { return odDxfGroupCodeKind(rb->restype()); }

// The buffer readers of the application variables: a bool from a bool buffer or an int16
// (non-zero gives 1), a 16-bit integer from an int8 or int16, a 32-bit one also from an int32,
// a real from a real or an angle, a text from a text. Any other buffer is refused.
bool readBool(const OdResBuf* rb, OdInt32& byte)
{
  switch (kindOf(rb)) {
  case kDxfBool: byte = rb->getBool() ? 1 : 0; return true;
  case kDxfInt16: byte = rb->getInt16() != 0 ? 1 : 0; return true;
  default: throw OdError(eInvalidInput);
  }
}
OdInt32 readInteger(const OdResBuf* rb, bool wide)
{
  switch (kindOf(rb)) {
  case kDxfInt8: return rb->getInt8();
  case kDxfInt16: return rb->getInt16();
  case kDxfInt32:
    if (wide) return rb->getInt32();
    break;
  default: break;
  }
  throw OdError(eInvalidInput);
}

template <class T>
struct Reader;
template <>
struct Reader<bool>
{
  static bool read(const OdDbSysVarRule& rule, const OdString& name, const OdResBuf* rb)
  {
    OdInt32 byte = 0;
    readBool(rb, byte);
    odDbCheckRuleValue(rule, name.c_str(), byte);
    return byte != 0;
  }
};
template <>
struct Reader<OdInt16>
{
  static OdInt16 read(const OdDbSysVarRule& rule, const OdString& name, const OdResBuf* rb)
  {
    const OdInt16 v = OdInt16(readInteger(rb, false));
    odDbCheckRuleValue(rule, name.c_str(), OdInt32(v));
    return v;
  }
};
template <>
struct Reader<OdInt32>
{
  // LWDEFAULT and PROXYSHOW are kept in 32 bits but taken as 16-bit values.
  static OdInt32 read(const OdDbSysVarRule& rule, const OdString& name, const OdResBuf* rb)
  {
    const bool wide = std::strcmp(rule.name, "LWDEFAULT") != 0 && std::strcmp(rule.name, "PROXYSHOW") != 0;
    const OdInt32 v = readInteger(rb, wide);
    odDbCheckRuleValue(rule, name.c_str(), v);
    return v;
  }
};
template <>
struct Reader<double>
{
  static double read(const OdDbSysVarRule& rule, const OdString& name, const OdResBuf* rb)
  {
    const int kind = kindOf(rb);
    if (kind != kDxfDouble && kind != kDxfAngle) throw OdError(eInvalidInput);
    const double v = rb->getDouble();
    odDbCheckRuleValue(rule, name.c_str(), v);
    return v;
  }
};
template <>
struct Reader<OdString>
{
  static OdString read(const OdDbSysVarRule&, const OdString&, const OdResBuf* rb)
  {
    const int kind = kindOf(rb);
    if (kind != kDxfString && kind != kDxfName) throw OdError(eInvalidInput);
    return rb->getString();
  }
};

void put(OdResBuf* rb, bool v)
{
  rb->setRestype(290);
  rb->setBool(v);
}
void put(OdResBuf* rb, OdInt16 v)
{
  rb->setRestype(5003);
  rb->setInt16(v);
}
void put(OdResBuf* rb, OdInt32 v)
{
  rb->setRestype(5010);
  rb->setInt32(v);
}
void put(OdResBuf* rb, double v)
{
  rb->setRestype(5001);
  rb->setDouble(v);
}
void put(OdResBuf* rb, const OdString& v)
{
  rb->setRestype(5005);
  rb->setString(v);
}

OdDbHostAppServices* servicesOf(OdDbDatabase* db)
{
  if (!db) throw OdError(eNullObjectPointer);
  OdDbHostAppServices* services = db->appServices();
  if (!services) throw OdError(eNoDatabase);
  return services;
}

// The by-name form of an application variable: flags as 1 or 0 (5003) but for the two that
// read as bools, LWDEFAULT and PROXYSHOW cut to 16 bits (5003), the other 32-bit ones as 5010.
bool readsAsBool(const char* name)
{
  return std::strcmp(name, "SAVEROUNDTRIP") == 0 || std::strcmp(name, "DxfTextAdjustAlignment") == 0;
}
bool readsAsInt16(const char* name)
{
  return std::strcmp(name, "LWDEFAULT") == 0 || std::strcmp(name, "PROXYSHOW") == 0;
}
template <class T>
void putHost(OdResBuf* rb, const char*, const T& v)
{
  put(rb, v);
}
void putHost(OdResBuf* rb, const char* name, bool v)
{
  if (readsAsBool(name)) put(rb, v);
  else put(rb, OdInt16(v ? 1 : 0));
}
void putHost(OdResBuf* rb, const char* name, OdInt32 v)
{
  if (readsAsInt16(name)) put(rb, OdInt16(v & 0xFFFF));
  else put(rb, v);
}

#define HOST_VAR(NAME, Type, init)                                                          \
  OdResBufPtr odSysVarGetter_##NAME(OdResBufPtr& out, OdDbDatabase* db)                     \
  {                                                                                         \
    OdResBufPtr rb = OdResBuf::newRb();                                                     \
    putHost(rb.get(), #NAME, servicesOf(db)->get##NAME());                                  \
    out = rb;                                                                               \
    return rb;                                                                              \
  }                                                                                         \
  OdResult odSysVarSetter_##NAME(OdDbDatabase* db, const OdResBuf* rb)                      \
  {                                                                                         \
    if (!rb) throw OdError(eNullObjectPointer);                                             \
    OdDbHostAppServices* services = servicesOf(db);                                         \
    const OdString notice = OdString(#NAME, 0).makeUpper();                                 \
    const Type value = Reader<Type>::read(ruleOf(#NAME), notice, rb);                       \
    odDbFireHeaderVariableWillChange(db, notice);                                           \
    services->set##NAME(value);                                                             \
    odDbFireSysVarChanged(db, notice);                                                      \
    return eOk;                                                                             \
  }
#include "database/core/host/OdDbHostAppVars.def"
#undef HOST_VAR

// USERS1 to USERS5 and BINDTYPE: values of the database outside the header block. Their
// changes are recorded for undo (opcodes 254 to 258 and 259) but announce nothing to the
// database reactors.
template <int I>
OdResBufPtr getUsers(OdResBufPtr& out, OdDbDatabase* db)
{
  if (!db) throw OdError(eNullObjectPointer);
  OdResBufPtr rb = OdResBuf::newRb();
  put(rb.get(), OdDbDatabaseImpl::getImpl(db)->m_USERS[I]);
  out = rb;
  return rb;
}
template <int I>
OdResult setUsers(OdDbDatabase* db, const OdResBuf* rb)
{
  if (!db || !rb) throw OdError(eNullObjectPointer);
  const OdString value = Reader<OdString>::read(kAppRules[0], OdString(), rb);
  OdDbDatabaseImpl* impl = OdDbDatabaseImpl::getImpl(db);
  if (OdDbDwgFiler* filer = odDbStartUndoRecord(db, OdInt16(kUndoUsers1 + I))) filer->writeString(impl->m_USERS[I]);
  // The notices name the variable with a leading asterisk.
  OdString notice;
  notice.format(OD_T("*USERS%d"), I + 1);
  odDbFireHeaderVariableWillChange(db, notice);
  impl->m_USERS[I] = value;
  odDbFireSysVarChanged(db, notice);
  return eOk;
}
OdResBufPtr getBindType(OdResBufPtr& out, OdDbDatabase* db)
{
  if (!db) throw OdError(eNullObjectPointer);
  OdResBufPtr rb = OdResBuf::newRb();
  put(rb.get(), OdDbDatabaseImpl::getImpl(db)->m_BINDTYPE);
  out = rb;
  return rb;
}
OdResult setBindType(OdDbDatabase* db, const OdResBuf* rb)
{
  if (!db || !rb) throw OdError(eNullObjectPointer);
  static const OdDbSysVarRule kRule = {"BINDTYPE", kSysVarRuleRange, kSysVarWidthInt16, 0, 1, 0, false};
  const OdInt16 value = Reader<OdInt16>::read(kRule, OdString("BINDTYPE", 0), rb);
  OdDbDatabaseImpl* impl = OdDbDatabaseImpl::getImpl(db);
  if (OdDbDwgFiler* filer = odDbStartUndoRecord(db, kUndoBindType)) filer->writeInt16(impl->m_BINDTYPE);
  const OdString notice(OD_T("BINDTYPE"));
  odDbFireHeaderVariableWillChange(db, notice);
  impl->m_BINDTYPE = value;
  odDbFireSysVarChanged(db, notice);
  return eOk;
}

struct AppRow
{
  const char* name;
  OdSysVarInfo::Getter getter;
  OdSysVarInfo::Setter setter;
};
const AppRow kAppRows[] = {
#define HOST_VAR(NAME, Type, init) {#NAME, &odSysVarGetter_##NAME, &odSysVarSetter_##NAME},
#include "database/core/host/OdDbHostAppVars.def"
#undef HOST_VAR
    {"USERS1", &getUsers<0>, &setUsers<0>}, {"USERS2", &getUsers<1>, &setUsers<1>},
    {"USERS3", &getUsers<2>, &setUsers<2>}, {"USERS4", &getUsers<3>, &setUsers<3>},
    {"USERS5", &getUsers<4>, &setUsers<4>}, {"BINDTYPE", &getBindType, &setBindType},
};

const AppRow* findRow(const OdString& name)
{
  OdString upper(name);
  upper.makeUpper();
  for (const AppRow& row : kAppRows)
    if (OdString(row.name, 0).makeUpper() == upper) return &row;
  return nullptr;
}
}  // namespace

OdSysVarInfo::Getter odDbAppVarGetter(const OdString& name)
{
  const AppRow* row = findRow(name);
  return row ? row->getter : nullptr;
}

OdSysVarInfo::Setter odDbAppVarSetter(const OdString& name)
{
  const AppRow* row = findRow(name);
  return row ? row->setter : nullptr;
}

void odDbRegisterAppVariables(OdRxDictionary* dictionary)
{
  for (const AppRow& row : kAppRows) {
    if (std::strncmp(row.name, "USERS", 5) == 0 || std::strcmp(row.name, "BINDTYPE") == 0) continue;
    odDbRegisterSysVar(dictionary, OdString(row.name, 0).makeUpper(), row.getter, row.setter,
                       readsAsBool(row.name) ? odSysVarConvertBool : nullptr);
  }
}

void odDbRegisterUserVariables(OdRxDictionary* dictionary)
{
  for (const AppRow& row : kAppRows)
    if (std::strncmp(row.name, "USERS", 5) == 0 || std::strcmp(row.name, "BINDTYPE") == 0)
      odDbRegisterSysVar(dictionary, OdString(row.name, 0), row.getter, row.setter, nullptr);
}
