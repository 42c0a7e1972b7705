// The system-variable dictionary: its builder, the dimension-variable registrations and their
// converters, by-name access and the getters of the header block.
#include "database/header/OdDbSysVarDictionary.h"
#include "database/header/OdError_UnknownSysvar.h"

#include <atomic>
#include <cstring>
#include <mutex>
#include <utility>

#include "database/objects/OdDbObject.h"  // complete before the templates of OdDbCreateObject.h
#include "database/core/database/OdDbCreateObject.h"
#include "database/core/database/OdDbDatabase.h"
#include "database/core/database/OdDbDatabaseAccess.h"
#include "database/header/OdDbHeaderSetters.h"
#include "database/header/OdDbHeaderLookups.h"
#include "database/header/OdError_InvalidSysvarValue.h"
#include "database/objects/OdCmColor.h"
#include "database/objects/OdDbDictionary.h"
#include "database/symtab/OdDbSymbolTable.h"
#include "database/symtab/OdDbSymbolTableRecord.h"
#include "runtime/OdError.h"
#include "runtime/OdRxDictionary.h"
#include "runtime/OdRxObjectImpl.h"
#include "runtime/OdRxRuntime.h"

OdSysVarInfoPtr OdSysVarInfo::create(Getter getter, Setter setter, Converter converter)
{
  OdSysVarInfoPtr info(new OdRxObjectImpl<OdSysVarInfo>(), kOdRxObjAttach);
  info->m_getter = getter;
  info->m_setter = setter;
  info->m_converter = converter;
  return info;
}

namespace {
enum ConverterKind { kNoConverter, kBoolConverter, kInt8Converter, kColorConverter, kCharConverter, kNameConverter };

struct DimVar
{
  const char16_t* name;
  int type;
  ConverterKind converter;
};

// Registration order; the database's accessors come in the same order.
const DimVar kDimVars[] = {
    {u"DIMADEC", 5003, kNoConverter},     {u"DIMALT", 290, kBoolConverter},     {u"DIMALTD", 5003, kNoConverter},
    {u"DIMALTF", 5001, kNoConverter},     {u"DIMALTRND", 5001, kNoConverter},   {u"DIMALTTD", 5003, kNoConverter},
    {u"DIMALTTZ", 280, kInt8Converter},   {u"DIMALTU", 5003, kNoConverter},     {u"DIMALTZ", 280, kInt8Converter},
    {u"DIMAPOST", 5005, kNoConverter},    {u"DIMASZ", 5001, kNoConverter},      {u"DIMATFIT", 5003, kNoConverter},
    {u"DIMAUNIT", 5003, kNoConverter},    {u"DIMAZIN", 5003, kNoConverter},     {u"DIMBLK", 330, kNameConverter},
    {u"DIMBLK1", 330, kNameConverter},    {u"DIMBLK2", 330, kNameConverter},    {u"DIMCEN", 5001, kNoConverter},
    {u"DIMCLRD", 5011, kColorConverter},  {u"DIMCLRE", 5011, kColorConverter},  {u"DIMCLRT", 5011, kColorConverter},
    {u"DIMDEC", 5003, kNoConverter},      {u"DIMDLE", 5001, kNoConverter},      {u"DIMDLI", 5001, kNoConverter},
    {u"DIMDSEP", 5003, kCharConverter},   {u"DIMEXE", 5001, kNoConverter},      {u"DIMEXO", 5001, kNoConverter},
    {u"DIMFRAC", 5003, kNoConverter},     {u"DIMGAP", 5001, kNoConverter},      {u"DIMJUST", 5003, kNoConverter},
    {u"DIMLDRBLK", 330, kNameConverter},  {u"DIMLFAC", 5001, kNoConverter},     {u"DIMLIM", 290, kBoolConverter},
    {u"DIMLUNIT", 5003, kNoConverter},    {u"DIMLWD", 5003, kNoConverter},      {u"DIMLWE", 5003, kNoConverter},
    {u"DIMPOST", 5005, kNoConverter},     {u"DIMRND", 5001, kNoConverter},      {u"DIMSAH", 290, kBoolConverter},
    {u"DIMSCALE", 5001, kNoConverter},    {u"DIMSD1", 290, kBoolConverter},     {u"DIMSD2", 290, kBoolConverter},
    {u"DIMSE1", 290, kBoolConverter},     {u"DIMSE2", 290, kBoolConverter},     {u"DIMSOXD", 290, kBoolConverter},
    {u"DIMTAD", 5003, kNoConverter},      {u"DIMTDEC", 5003, kNoConverter},     {u"DIMTFAC", 5001, kNoConverter},
    {u"DIMTIH", 290, kBoolConverter},     {u"DIMTIX", 290, kBoolConverter},     {u"DIMTM", 5001, kNoConverter},
    {u"DIMTMOVE", 5003, kNoConverter},    {u"DIMTOFL", 290, kBoolConverter},    {u"DIMTOH", 290, kBoolConverter},
    {u"DIMTOL", 290, kBoolConverter},     {u"DIMTOLJ", 280, kInt8Converter},    {u"DIMTP", 5001, kNoConverter},
    {u"DIMTSZ", 5001, kNoConverter},      {u"DIMTVP", 5001, kNoConverter},      {u"DIMTXSTY", 330, kNameConverter},
    {u"DIMTXT", 5001, kNoConverter},      {u"DIMTZIN", 280, kInt8Converter},    {u"DIMUPT", 290, kBoolConverter},
    {u"DIMZIN", 280, kInt8Converter},     {u"DIMFXL", 5001, kNoConverter},      {u"DIMFXLON", 290, kBoolConverter},
    {u"DIMJOGANG", 5008, kNoConverter},   {u"DIMTFILL", 5003, kNoConverter},    {u"DIMTFILLCLR", 5011, kColorConverter},
    {u"DIMARCSYM", 5003, kNoConverter},   {u"DIMLTYPE", 330, kNameConverter},   {u"DIMLTEX1", 330, kNameConverter},
    {u"DIMLTEX2", 330, kNameConverter},   {u"DIMTXTDIRECTION", 290, kBoolConverter}, {u"DIMMZF", 5001, kNoConverter},
    {u"DIMMZS", 5005, kNoConverter},      {u"DIMALTMZF", 5001, kNoConverter},   {u"DIMALTMZS", 5005, kNoConverter},
};
constexpr int kDimVarCount = int(sizeof(kDimVars) / sizeof(kDimVars[0]));
static_assert(kDimVarCount == 78, "78 dimension variables");
const int kDimAdec = 0;
const int kDimDec = 21;

OdRxDictionaryPtr s_sysVars;
// The variables go into the dictionary on its first use, not at module start: most runs never
// look a variable up by name, and registering several hundred cost more than loading a small
// drawing. The lock is recursive because the registration itself looks variables up.
void (*s_registerHeaderVariables)(OdRxDictionary*) = nullptr;
std::atomic<bool> s_unfilled{false};
std::recursive_mutex s_fillLock;

template <int I>
OdResBufPtr dimVarGetter(OdResBufPtr& out, OdDbDatabase* database)
{
  out = OdResBuf::newRb(5000);
  out->setRestype(kDimVars[I].type);
  odDbDimVarValue(database, I, out.get());
  return out;
}

template <int I>
OdResult dimVarSetter(OdDbDatabase* database, const OdResBuf* value)
{
  return odDbSetDimVarFromResBuf(database, I, value);
}

// DIMADEC: -1 to 8, where -1 takes the current DIMDEC.
OdResult setDimadecChecked(OdDbDatabase* database, const OdResBuf* value)
{
  OdInt16 places = value->getInt16();
  if (places < -1 || places > 8) throw OdError_InvalidSysvarValue(OD_T("dimadec"), -1, 8);
  if (places == -1) {
    OdResBufPtr current;
    dimVarGetter<kDimDec>(current, database);
    places = current->getInt16();
  }
  OdResBufPtr stored = OdResBuf::newRb(5003);
  stored->setInt16(places);
  return dimVarSetter<kDimAdec>(database, stored.get());
}

OdResBufPtr dictionaryInt16Buffer(OdInt16 value)
{
  OdResBufPtr rb = OdResBuf::newRb(5003);
  rb->setInt16(value);
  return rb;
}

template <int I>
void boolConverter(OdDbDatabase*, OdResBufPtr& value, int direction)
{
  odSysVarConvertNamedBool(kDimVars[I].name, value, direction);
}

void int8Converter(OdDbDatabase*, OdResBufPtr& value, int direction)
{
  if (direction == 1) {
    OdResBufPtr rb = OdResBuf::newRb(280);
    rb->setInt8(OdInt8(value->getInt16()));
    value = rb;
  } else {
    value = dictionaryInt16Buffer(value->getInt8());
  }
}

template <int I>
void charConverter(OdDbDatabase*, OdResBufPtr& value, int direction)
{
  if (direction == 1) {
    const OdString& text = value->getString();
    if (text.getLength() != 1) throw OdError_InvalidSysvarValue(kDimVars[I].name);
    value = dictionaryInt16Buffer(OdInt16(text.getAt(0)));
  } else {
    OdResBufPtr rb = OdResBuf::newRb(5005);
    rb->setString(OdString(OdChar(value->getInt16()), 1));
    value = rb;
  }
}

// Colour text: "BYLAYER", "BYBLOCK", an index 0-256, or "RGB:r,g,b".
OdString colorText(const OdCmColor& color)
{
  OdString text;
  if (color.isByLayer()) return OD_T("BYLAYER");
  if (color.isByBlock()) return OD_T("BYBLOCK");
  if (color.isByColor()) text.format(OD_T("RGB:%d,%d,%d"), int(color.red()), int(color.green()), int(color.blue()));
  else text.format(OD_T("%d"), int(color.colorIndex()));
  return text;
}

bool parseNumber(const OdString& text, int& at, int& value)
{
  int start = at;
  value = 0;
  while (at < text.getLength() && text.getAt(at) >= '0' && text.getAt(at) <= '9' && at - start < 4)
    value = value * 10 + (text.getAt(at++) - '0');
  return at > start;
}

template <int I>
void colorConverter(OdDbDatabase*, OdResBufPtr& value, int direction)
{
  odSysVarConvertNamedColor(kDimVars[I].name, value, direction);
}

// The table whose record names a variable of object-id type takes: the text-style table for
// DIMTXSTY, the linetype table for DIMLTYPE, DIMLTEX1 and DIMLTEX2, else the block table.
OdDbObjectId nameTableOf(OdDbDatabase* database, const OdString& variable)
{
  if (variable == OdString(u"DIMTXSTY")) return OdDbAccess::textStyleTableId(database);
  if (variable.left(5) == OdString(u"DIMLT")) return OdDbAccess::linetypeTableId(database);
  return OdDbAccess::blockTableId(database);
}

// Record id (330) / record name (5005). An empty name is the null id; a name the table lacks
// raises OdError_InvalidSysvarValue; the null id reads as the empty name. The arrow blocks (the
// variables of the block table) read a built-in arrow's name without its one leading underscore
// ("_Dot" reads "Dot", "__X" and "_" stay), take that name back for the block, and take "." for
// the null id (the default arrow).
template <int I>
void nameConverter(OdDbDatabase* database, OdResBufPtr& value, int direction)
{
  const OdString variable(kDimVars[I].name);
  const bool arrow = variable.left(6) == OdString(u"DIMBLK") || variable == OdString(u"DIMLDRBLK");
  if (direction == 1) {
    const OdString name = value->getString();
    OdDbObjectId id;
    if (!name.isEmpty() && !(arrow && name == OdString(u"."))) {
      OdDbObjectPtr object = nameTableOf(database, variable).openObject(OdDbObject::kForRead);
      OdDbSymbolTable* table = dynamic_cast<OdDbSymbolTable*>(object.get());
      if (table) id = table->getAt(name);
      if (table && id.isNull() && arrow && name.getAt(0) != '_') id = table->getAt(OdString(u"_") + name);
      if (id.isNull()) throw OdError_InvalidSysvarValue(kDimVars[I].name);
    }
    OdResBufPtr rb = OdResBuf::newRb(330);
    rb->setObjectId(id);
    value = rb;
  } else {
    OdString name;
    OdDbObjectPtr object = value->getObjectId(database).openObject(OdDbObject::kForRead);
    if (OdDbSymbolTableRecord* record = dynamic_cast<OdDbSymbolTableRecord*>(object.get())) name = record->getName();
    if (arrow && name.getLength() > 1 && name.getAt(0) == '_' && name.getAt(1) != '_') name = name.mid(1);
    OdResBufPtr rb = OdResBuf::newRb(5005);
    rb->setString(name);
    value = rb;
  }
}

template <int I>
OdSysVarInfo::Converter converterOf()
{
  switch (kDimVars[I].converter) {
  case kBoolConverter: return boolConverter<I>;
  case kInt8Converter: return int8Converter;
  case kColorConverter: return colorConverter<I>;
  case kCharConverter: return charConverter<I>;
  case kNameConverter: return nameConverter<I>;
  default: return nullptr;
  }
}

template <int I>
void registerDimVar(OdRxDictionary* dictionary)
{
  odDbRegisterSysVar(dictionary, kDimVars[I].name, dimVarGetter<I>, dimVarSetter<I>, converterOf<I>());
}

template <size_t... I>
void registerDimVars(OdRxDictionary* dictionary, std::index_sequence<I...>)
{
  (registerDimVar<int(I)>(dictionary), ...);
}

const OdChar kSysVarDictName[] = u"ODDB_SYSVARDICT";
const OdChar kSetVarDictName[] = u"ODDB_SETVARDICT";
}  // namespace

void odSysVarConvertNamedBool(const OdString& variable, OdResBufPtr& value, int direction)
{
  if (value.isNull()) throw OdError(eNullObjectPointer);
  if (direction == 1) {
    OdInt16 n = value->getInt16();
    if (n != 0 && n != 1) throw OdError_InvalidSysvarValue(variable, 0, 1);
    OdResBufPtr rb = OdResBuf::newRb(290);
    rb->setBool(n != 0);
    value = rb;
  } else {
    value = dictionaryInt16Buffer(value->getBool() ? 1 : 0);
  }
}

void odSysVarConvertNamedColor(const OdString& variable, OdResBufPtr& value, int direction)
{
  if (value.isNull()) throw OdError(eNullObjectPointer);
  if (direction != 1) {
    OdResBufPtr rb = OdResBuf::newRb(5005);
    rb->setString(colorText(value->getColor()));
    value = rb;
    return;
  }
  OdString text = value->getString();
  text.trimLeft();
  text.trimRight();
  OdString upper = text;
  upper.makeUpper();
  OdCmColor color;
  int at = 0, n = 0;
  if (upper == OdString(OD_T("BYLAYER"))) {
    color.setColorIndex(256);
  } else if (upper == OdString(OD_T("BYBLOCK"))) {
    color.setColorIndex(0);
  } else if (upper.left(4) == OdString(OD_T("RGB:"))) {
    int rgb[3];
    at = 4;
    for (int c = 0; c < 3; ++c) {
      if (!parseNumber(upper, at, rgb[c]) || rgb[c] > 255 || (c < 2 && (at >= upper.getLength() || upper.getAt(at++) != ',')))
        throw OdError_InvalidSysvarValue(variable);
    }
    if (at != upper.getLength()) throw OdError_InvalidSysvarValue(variable);
    color.setRGB(OdUInt8(rgb[0]), OdUInt8(rgb[1]), OdUInt8(rgb[2]));
  } else if (parseNumber(upper, at, n) && at == upper.getLength() && n <= 256) {
    color.setColorIndex(OdInt16(n));
  } else {
    throw OdError_InvalidSysvarValue(variable);
  }
  OdResBufPtr rb = OdResBuf::newRb(5011);
  rb->setColor(color);
  value = rb;
}

int odDbDimVarCount() { return kDimVarCount; }
const OdChar* odDbDimVarName(int index) { return (index >= 0 && index < kDimVarCount) ? kDimVars[index].name : nullptr; }
int odDbDimVarType(int index) { return (index >= 0 && index < kDimVarCount) ? kDimVars[index].type : 0; }

void odDbRegisterSysVar(OdRxDictionary* dictionary, const OdString& name, OdSysVarInfo::Getter getter,
                        OdSysVarInfo::Setter setter, OdSysVarInfo::Converter converter)
{
  OdString key = name;
  key.makeUpper();
  OdSysVarInfoPtr info = OdSysVarInfo::create(getter, setter, converter);
  dictionary->insertOrReplace(key, info.get());
}

namespace
{
void fillSysVarDictionary()
{
  if (!s_unfilled.load(std::memory_order_acquire)) return;
  std::lock_guard<std::recursive_mutex> hold(s_fillLock);
  // Other threads wait on the lock; this thread's own lookups while filling see what is there.
  static bool s_filling = false;
  if (!s_unfilled.load(std::memory_order_relaxed) || s_filling || s_sysVars.isNull()) return;
  struct Filling
  {
    Filling() { s_filling = true; }
    ~Filling() { s_filling = false; }
  } filling;
  registerDimVars(s_sysVars.get(), std::make_index_sequence<kDimVarCount>());
  if (OdSysVarInfoPtr dimadec = odDbSysVarInfo(OD_T("DIMADEC"))) dimadec->m_setter = setDimadecChecked;
  if (s_registerHeaderVariables) s_registerHeaderVariables(s_sysVars.get());
  s_unfilled.store(false, std::memory_order_release);
}
}  // namespace

void odDbBuildSysVarDictionary(void (*registerHeaderVariables)(OdRxDictionary* dictionary))
{
  OdRxDictionaryPtr sysVars = odCreateLockedDictionary();
  OdRxDictionaryPtr setVars = odCreateLockedDictionary();
  if (OdRxDictionary* root = odRuntimeIsRunning() ? odRuntimeRegistry() : nullptr) {
    root->insertOrReplace(kSysVarDictName, sysVars.get());
    root->insertOrReplace(kSetVarDictName, setVars.get());
  }
  std::lock_guard<std::recursive_mutex> hold(s_fillLock);
  s_sysVars = sysVars;
  s_registerHeaderVariables = registerHeaderVariables;
  s_unfilled.store(true, std::memory_order_release);
}

void odDbRemoveSysVarDictionary()
{
  if (OdRxDictionary* root = odRuntimeIsRunning() ? odRuntimeRegistry() : nullptr) {
    root->eraseByKey(kSysVarDictName);
    root->eraseByKey(kSetVarDictName);
  }
  std::lock_guard<std::recursive_mutex> hold(s_fillLock);
  s_unfilled.store(false, std::memory_order_release);
  s_registerHeaderVariables = nullptr;
  s_sysVars.release();
}

OdRxDictionary* odDbSysVarDictionary()
{
  fillSysVarDictionary();
  return s_sysVars.get();
}

OdSysVarInfoPtr odDbSysVarInfo(const OdString& name)
{
  fillSysVarDictionary();
  if (s_sysVars.isNull()) return OdSysVarInfoPtr();
  OdRxObjectPtr found = s_sysVars->valueByKey(name);
  return OdSysVarInfoPtr(static_cast<OdSysVarInfo*>(found.get()));
}

namespace {
OdSysVarInfoPtr lookUp(const OdString& name)
{
  if (!odDbSysVarDictionary()) throw OdError(eNotInitializedYet);
  OdSysVarInfoPtr info = odDbSysVarInfo(name);
  if (info.isNull()) throw OdError_UnknownSysvar(name);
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

void putDictionaryValue(OdResBuf* rb, bool v)
{
  if (rb->restype() == 290) rb->setBool(v);
  else rb->setInt16(v ? 1 : 0);
}
void putDictionaryValue(OdResBuf* rb, OdUInt8 v) { rb->setInt8(OdInt8(v)); }
void putDictionaryValue(OdResBuf* rb, OdInt16 v) { rb->setInt16(v); }
void putDictionaryValue(OdResBuf* rb, OdInt32 v) { rb->setInt16(OdInt16(v & 0xFFFF)); }
void putDictionaryValue(OdResBuf* rb, double v) { rb->setDouble(v); }
void putDictionaryValue(OdResBuf* rb, const OdGePoint2d& v) { rb->setPoint3d(OdGePoint3d(v.x, v.y, 0.0)); }
void putDictionaryValue(OdResBuf* rb, const OdGePoint3d& v) { rb->setPoint3d(v); }
void putDictionaryValue(OdResBuf* rb, const OdGeVector3d& v) { rb->setPoint3d(OdGePoint3d(v.x, v.y, v.z)); }
void putDictionaryValue(OdResBuf* rb, const OdString& v) { rb->setString(v); }
void putDictionaryValue(OdResBuf* rb, const OdCmColor& v) { rb->setColor(v); }
void putDictionaryValue(OdResBuf* rb, const OdDbObjectId& v) { rb->setObjectId(v); }
void putDictionaryValue(OdResBuf* rb, const OdDbDateTime& v) { rb->setDouble(v.julianFraction()); }

// The stored value read through the database's own getter; the two dates kept in universal
// time by name are shown in local time.
template <class Value>
OdResBufPtr makeBuffer(OdResBufPtr& out, const char* name, const Value& value)
{
  out = OdResBuf::newRb(5000);
  out->setRestype(typeOf(name, value));
  putDictionaryValue(out.get(), value);
  return out;
}

#define HDRVAR(order, NAME, Type, kind, imperial, metric, flags)          \
  OdResBufPtr headerGet_##NAME(OdResBufPtr& out, OdDbDatabase* database)   \
  {                                                                        \
    if (!database) throw OdError(eNullObjectPointer);                     \
    return makeBuffer(out, #NAME, database->get##NAME());                  \
  }
#include "database/core/database/OdDbHeaderVars.def"
#undef HDRVAR

OdResBufPtr headerGet_TDCREATE(OdResBufPtr& out, OdDbDatabase* database)
{
  if (!database) throw OdError(eNullObjectPointer);
  return makeBuffer(out, "TDCREATE", database->getTDCREATE());
}
OdResBufPtr headerGet_TDUPDATE(OdResBufPtr& out, OdDbDatabase* database)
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
#define HDRVAR(order, NAME, Type, kind, imperial, metric, flags) {#NAME, headerGet_##NAME, typeOf(#NAME, Type())},
#include "database/core/database/OdDbHeaderVars.def"
#undef HDRVAR
    {"TDCREATE", headerGet_TDCREATE, 5001},
    {"TDUPDATE", headerGet_TDUPDATE, 5001},
};

// Letter case does not count; the names are plain ASCII, so a name with any other
// character, or longer than every row, names none. The name is folded once, and the rows
// are compared to it by their first letter before the whole.
const HeaderGetter* findGetter(const OdString& name)
{
  char key[64];
  const int length = name.getLength();
  if (length >= int(sizeof key)) return nullptr;
  const OdChar* units = name.c_str();
  for (int i = 0; i < length; ++i) {
    OdChar c = units[i];
    if (c >= u'a' && c <= u'z') c = OdChar(c - u'a' + u'A');
    if (c == 0 || c > 0x7f) return nullptr;
    key[i] = char(c);
  }
  key[length] = 0;
  for (const HeaderGetter& row : kHeaderGetters)
    if (row.name[0] == key[0] && std::strcmp(row.name, key) == 0) return &row;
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
