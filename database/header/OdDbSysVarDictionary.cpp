// By-name access to the system-variable dictionary and the getters of the header block.
#include "database/header/OdDbSysVarDictionary.h"

#include "database/containers/OdDbDictionary.h"
#include "database/core/database/OdDbCreateObject.h"
#include "database/core/database/OdDbDatabase.h"
#include "database/header/OdDbHeaderLookups.h"
#include "runtime/OdError.h"

#include <cstring>

namespace {
OdSysVarInfoPtr lookUp(const OdString& name)
{
  if (!odDbSysVarDictionary()) throw OdError(eNotInitializedYet);
  OdSysVarInfoPtr info = odDbSysVarInfo(name);
  if (info.isNull()) throw OdError(eInvalidInput);
  return info;
}

// Flags kept as bool but shown by name as a bool buffer (290); every other flag of the
// header reads as 1 or 0 (5003).
const char* const kBoolBuffers[] = {"DIMSHO", "LWDISPLAY", "INTERSECTIONDISPLAY", "HIDETEXT", "REALWORLDSCALE"};
// Doubles that read as angles (5008).
const char* const kAngles[] = {"ANGBASE", "CHAMFERD", "LOFTANG1", "LOFTANG2", "LATITUDE", "LONGITUDE", "NORTHDIRECTION"};

template <size_t N>
bool listed(const char* const (&list)[N], const char* name)
{
  for (const char* entry : list)
    if (std::strcmp(entry, name) == 0) return true;
  return false;
}

int typeOf(const char* name, bool) { return listed(kBoolBuffers, name) ? 290 : 5003; }
int typeOf(const char*, OdUInt8) { return 280; }
int typeOf(const char*, OdInt16) { return 5003; }
int typeOf(const char*, OdInt32) { return 5003; }  // cut to its low 16 bits
int typeOf(const char* name, double) { return listed(kAngles, name) ? 5008 : 5001; }
int typeOf(const char*, const OdGePoint2d&) { return 5002; }
int typeOf(const char*, const OdGePoint3d&) { return 5002; }
int typeOf(const char*, const OdGeVector3d&) { return 5002; }
int typeOf(const char*, const OdString&) { return 5005; }
int typeOf(const char*, const OdCmColor&) { return 5011; }
int typeOf(const char*, const OdDbObjectId&) { return 330; }
int typeOf(const char*, const OdDbDateTime&) { return 5001; }

void put(OdResBuf* rb, bool v)
{
  if (rb->restype() == 290) rb->setBool(v);
  else rb->setInt16(v ? 1 : 0);
}
void put(OdResBuf* rb, OdUInt8 v) { rb->setInt8(OdInt8(v)); }
void put(OdResBuf* rb, OdInt16 v) { rb->setInt16(v); }
void put(OdResBuf* rb, OdInt32 v) { rb->setInt16(OdInt16(v & 0xFFFF)); }
void put(OdResBuf* rb, double v) { rb->setDouble(v); }
void put(OdResBuf* rb, const OdGePoint2d& v) { rb->setPoint3d(OdGePoint3d(v.x, v.y, 0.0)); }
void put(OdResBuf* rb, const OdGePoint3d& v) { rb->setPoint3d(v); }
void put(OdResBuf* rb, const OdGeVector3d& v) { rb->setPoint3d(OdGePoint3d(v.x, v.y, v.z)); }
void put(OdResBuf* rb, const OdString& v) { rb->setString(v); }
void put(OdResBuf* rb, const OdCmColor& v) { rb->setColor(v); }
void put(OdResBuf* rb, const OdDbObjectId& v) { rb->setObjectId(v); }
void put(OdResBuf* rb, const OdDbDateTime& v) { rb->setDouble(v.julianFraction()); }

// The stored value read through the database's own getter; the two dates kept in universal
// time by name are shown in local time.
template <class Value>
OdResBufPtr makeBuffer(OdResBufPtr& out, const char* name, const Value& value)
{
  out = OdResBuf::newRb(5000);
  out->setRestype(typeOf(name, value));
  put(out.get(), value);
  return out;
}

#define HDRVAR(order, NAME, Type, kind, imperial, metric, flags)          \
  OdResBufPtr get_##NAME(OdResBufPtr& out, OdDbDatabase* database)         \
  {                                                                        \
    if (!database) throw OdError(eNullObjectPointer);                     \
    return makeBuffer(out, #NAME, database->get##NAME());                  \
  }
#include "database/core/database/OdDbHeaderVars.def"
#undef HDRVAR

OdResBufPtr get_TDCREATE(OdResBufPtr& out, OdDbDatabase* database)
{
  if (!database) throw OdError(eNullObjectPointer);
  return makeBuffer(out, "TDCREATE", database->getTDCREATE());
}
OdResBufPtr get_TDUPDATE(OdResBufPtr& out, OdDbDatabase* database)
{
  if (!database) throw OdError(eNullObjectPointer);
  return makeBuffer(out, "TDUPDATE", database->getTDUPDATE());
}

struct HeaderGetter
{
  const char* name;
  OdSysVarInfo::Getter getter;
  int type;
};

const HeaderGetter kHeaderGetters[] = {
#define HDRVAR(order, NAME, Type, kind, imperial, metric, flags) {#NAME, get_##NAME, typeOf(#NAME, Type())},
#include "database/core/database/OdDbHeaderVars.def"
#undef HDRVAR
    {"TDCREATE", get_TDCREATE, 5001},
    {"TDUPDATE", get_TDUPDATE, 5001},
};

// Letter case does not count; the names are plain ASCII.
bool sameName(const OdString& name, const char* ascii)
{
  const int length = name.getLength();
  if (length != int(std::strlen(ascii))) return false;
  for (int i = 0; i < length; ++i) {
    OdChar c = name.getAt(i);
    if (c >= u'a' && c <= u'z') c = OdChar(c - u'a' + u'A');
    if (c != OdChar(ascii[i])) return false;
  }
  return true;
}

const HeaderGetter* findGetter(const OdString& name)
{
  for (const HeaderGetter& row : kHeaderGetters)
    if (sameName(name, row.name)) return &row;
  return nullptr;
}
}  // namespace

OdResBufPtr odDbGetSysVarByName(OdDbDatabase* database, const OdString& name)
{
  OdSysVarInfoPtr info = lookUp(name);
  OdResBufPtr out;
  if (!info->m_getter) throw OdError(eNotApplicable);
  info->m_getter(out, database);
  return out;
}

void odDbSetSysVarByName(OdDbDatabase* database, const OdString& name, const OdResBuf* value)
{
  OdSysVarInfoPtr info = lookUp(name);
  if (!info->m_setter) throw OdError(eNotApplicable);
  if (!value) throw OdError(eNullObjectPointer);
  const OdResult result = info->m_setter(database, value);
  if (result != eOk) throw OdError(result);
}

OdSysVarInfo::Getter odDbHeaderVarGetter(const OdString& name)
{
  const HeaderGetter* row = findGetter(name);
  return row ? row->getter : nullptr;
}

int odDbHeaderVarType(const OdString& name)
{
  const HeaderGetter* row = findGetter(name);
  return row ? row->type : 0;
}

void odSysVarConvertDictionaryEntry(const OdDbObjectId& dictionaryId, OdResBufPtr& value, int direction,
                                    const OdChar* exemptName)
{
  if (value.isNull()) throw OdError(eNullObjectPointer);
  OdDbDictionaryPtr dictionary = odDbOpenAs<OdDbDictionary>(dictionaryId, OdDbObject::kForRead);
  if (direction == 1) {
    const OdString name = value->getString();
    OdDbObjectId id;
    if (!name.isEmpty() && !(exemptName && name == OdString(exemptName))) {
      id = dictionary->getAt(name);
      if (id.isNull()) throw OdError(eInvalidInput);
    }
    OdResBufPtr out = OdResBuf::newRb(330);
    out->setObjectId(id);
    value = out;
  } else {
    const OdDbObjectId id = value->getObjectId(dictionaryId.database());
    OdResBufPtr out = OdResBuf::newRb(5005);
    out->setString(id.isNull() ? OdString() : dictionary->nameAt(id));
    value = out;
  }
}

void odSysVarConvertMaterial(OdDbDatabase* database, OdResBufPtr& value, int direction)
{
  odSysVarConvertDictionaryEntry(odDbGetMaterialDictionaryId(database, true), value, direction);
}

void odSysVarConvertVisualStyle(OdDbDatabase* database, OdResBufPtr& value, int direction)
{
  odSysVarConvertDictionaryEntry(odDbGetVisualStyleDictionaryId(database, true), value, direction);
}
