// The by-name setter callbacks of the header variables and their registration.
#include "database/header/OdDbSysVarRegistry.h"
#include <cstring>
#include "database/containers/OdCmColor.h"
#include "database/core/database/OdDbHeaderVarKinds.h"
#include "database/filers/OdDxfGroupCodeKind.h"
#include "database/header/OdDbAppVars.h"
#include "database/header/OdDbHeaderSetters.h"
#include "database/header/OdDbSysVarDictionary.h"
#include "database/module/OdDbModuleSeams.h"
#include "runtime/OdError.h"

namespace
{
const int kRtColor = 5011;

int kindOf(const OdResBuf* rb) { return odDxfGroupCodeKind(rb->restype()); }

bool isInteger(int kind) { return kind == kDxfBool || kind == kDxfInt8 || kind == kDxfInt16 || kind == kDxfInt32; }

// The buffer's integer; a buffer of another kind is refused.
OdInt32 integerOf(const OdResBuf* rb)
{
  switch (kindOf(rb)) {
  case kDxfBool: return rb->getBool() ? 1 : 0;
  case kDxfInt8: return rb->getInt8();
  case kDxfInt16: return rb->getInt16();
  case kDxfInt32: return rb->getInt32();
  default: throw OdError(eInvalidInput);
  }
}

// Reads the buffer into the field's type. An integer that does not fit the field is refused
// rather than cut, so that the check sees the value the caller meant.
void readValue(const char* name, OdDbDatabase*, const OdResBuf* rb, bool& v)
{
  const OdInt32 x = integerOf(rb);
  odDbCheckSysVarValue(nullptr, name, x);
  v = x != 0;
}
void readValue(const char*, OdDbDatabase*, const OdResBuf* rb, OdUInt8& v)
{
  const OdInt32 x = integerOf(rb);
  if (x < -128 || x > 255) throw OdError(eInvalidInput);
  v = OdUInt8(x);
}
void readValue(const char*, OdDbDatabase*, const OdResBuf* rb, OdInt16& v)
{
  const OdInt32 x = integerOf(rb);
  if (x < -32768 || x > 65535) throw OdError(eInvalidInput);
  v = OdInt16(x);
}
void readValue(const char*, OdDbDatabase*, const OdResBuf* rb, OdInt32& v) { v = integerOf(rb); }
void readValue(const char*, OdDbDatabase*, const OdResBuf* rb, double& v)
{
  const int kind = kindOf(rb);
  if (kind == kDxfDouble || kind == kDxfAngle) v = rb->getDouble();
  else if (isInteger(kind)) v = integerOf(rb);
  else throw OdError(eInvalidInput);
}
void readValue(const char*, OdDbDatabase*, const OdResBuf* rb, OdGePoint3d& v)
{
  if (kindOf(rb) != kDxfPoint) throw OdError(eInvalidInput);
  v = rb->getPoint3d();
}
void readValue(const char*, OdDbDatabase*, const OdResBuf* rb, OdGePoint2d& v)
{
  if (kindOf(rb) != kDxfPoint) throw OdError(eInvalidInput);
  v = rb->getPoint2d();
}
void readValue(const char*, OdDbDatabase*, const OdResBuf* rb, OdString& v)
{
  const int kind = kindOf(rb);
  if (kind != kDxfString && kind != kDxfName && kind != kDxfLayerName) throw OdError(eInvalidInput);
  v = rb->getString();
}
void readValue(const char*, OdDbDatabase*, const OdResBuf* rb, OdCmColor& v)
{
  if (rb->restype() != kRtColor) throw OdError(eInvalidInput);
  v = rb->getColor();
}
void readValue(const char*, OdDbDatabase* db, const OdResBuf* rb, OdDbObjectId& v)
{
  const int kind = kindOf(rb);
  if (kind < kDxfObjectId || kind > kDxfHardOwnershipId) throw OdError(eInvalidInput);
  v = rb->getObjectId(db);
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

struct SetterRow
{
  const char* name;
  OdSysVarInfo::Setter setter;
};

const SetterRow kSetters[] = {
#define HDRSET(opcode, NAME, Type, kind) {#NAME, &odSysVarSetter_##NAME},
#include "database/core/database/OdDbHeaderSetters.def"
#undef HDRSET
};

bool sameName(const OdString& name, const char* ascii)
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
}  // namespace

OdSysVarInfo::Setter odDbHeaderVarSetter(const OdString& name)
{
  for (const SetterRow& row : kSetters)
    if (sameName(name, row.name)) return row.setter;
  return nullptr;
}

void odDbRegisterHeaderVariables(OdRxDictionary* dictionary)
{
  // Every variable of the header block, in its order; those without a setter are read only.
  int count = 0;
  const OdDbHeaderVarInfo* rows = odDbHeaderVarTable(&count);
  for (int i = 0; i < count; ++i) {
    const OdString name(rows[i].name, 0);
    OdSysVarInfo::Getter getter = odDbHeaderVarGetter(name);
    if (!getter) continue;
    odDbRegisterSysVar(dictionary, name, getter, odDbHeaderVarSetter(name), nullptr);
  }
  odDbRegisterAppVariables(dictionary);
}

void odDbInstallHeaderVariables() { odDbSetHeaderSysVarRegistration(odDbRegisterHeaderVariables); }
