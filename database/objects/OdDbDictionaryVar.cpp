// OdDbDictionaryVar: run-time class, construction, the value in its text forms and the DWG
// and DXF filing.
#include "database/objects/OdDbDictionaryVar.h"
#include "database/filing/OdDbFilingEntryPoints.h"
#include <cmath>
#include <initializer_list>
#include <cstdlib>
#include <string>
#include "database/classes/OdDbClassMacros.h"
#include "database/core/database/OdDbDatabase.h"
#include "database/filing/OdDbDwgFiler.h"
#include "database/filing/OdDbDxfFiler.h"
#include "database/header/OdError_InvalidSysvarValue.h"
#include "database/objects/OdDbDictionary.h"
#include "database/objects/OdDbDictionaryVarImpl.h"
#include "geometry/OdGePoint2d.h"
#include "geometry/OdGePoint3d.h"
#include "runtime/OdError.h"

// Keeps a drawing variable's value as a single text and converts it to and from integers,
// booleans, reals and points. The typed setters format their argument and end in the text setter,
// while the typed getters parse the stored text afresh on every call. Reals and points first pass
// a range check, so a refused value leaves the old text in place. The same schema and text are
// what the DWG and DXF code at the end files.
ODDB_DEFINE_JOINED_CONSTRUCTION(OdDbDictionaryVar, OdDbDictionaryVarImpl)
ODDB_DEFINE_LISTED_CLASS(OdDbDictionaryVar, OdDbDictionaryVar_pseudoConstructor)

OdDbDictionaryVar::OdDbDictionaryVar(OdDbObjectImpl* impl) : OdDbObject(impl) {}
OdDbDictionaryVar::~OdDbDictionaryVar() = default;

namespace {
// Exclusive limit: a magnitude of exactly 1e100 is refused.
const double kLargest = 1e100;

// The text as ASCII for the C number readers; other characters end any number.
std::string narrow(const OdString& text)
{
  // Exactly one byte comes out per source character, so skipping one byte as a separator in
  // parseNumbers also skips one whole character, even a non-ASCII one.
  std::string out;
  out.reserve(size_t(text.getLength()));
  for (int i = 0; i < text.getLength(); ++i) {
    const OdChar c = text[i];
    out.push_back(c < 0x80 ? char(c) : '\x7f');
  }
  return out;
}

OdString fixed(double value)
{
  OdString text;
  text.format(OD_T("%.6f"), value);
  return text;
}

// Reads count numbers, each followed by one separator character (the last may end the text).
bool parseNumbers(const OdString& text, double* out, int count)
{
  // The narrowed copy must stay in a named local, because cursor and end point into its buffer for
  // the whole loop.
  const std::string ascii = narrow(text);
  const char* cursor = ascii.c_str();
  for (int i = 0; i < count; ++i) {
    char* end = nullptr;
    const double value = std::strtod(cursor, &end);
    // No number starts here, so parsing fails. With count 2 the text "5" gives 5, leaves the
    // cursor on the terminator and fails on the second pass. The array may then be partly filled,
    // which is why callers parse into a local one.
    if (end == cursor) return false;
    out[i] = value;
    // Any single character counts as the separator: "1.5;2" gives 1.5, skips the ";" and gives 2.
    // At the terminator the cursor stays put, so it never runs past the end of the text.
    cursor = *end ? end + 1 : end;
  }
  return true;
}
}  // namespace

OdInt16 OdDbDictionaryVar::schema() const { return readImpl(this)->m_schema; }
void OdDbDictionaryVar::setSchema(OdInt16 schema) { writeImpl(this)->m_schema = schema; }

OdString OdDbDictionaryVar::value() const { return implOf(this)->m_value; }
void OdDbDictionaryVar::setValue(const OdString& value) { writeImpl(this)->m_value = value; }

void OdDbDictionaryVar::setValue(OdInt32 value)
{
  OdString text;
  text.format(OD_T("%d"), int(value));
  setValue(text);
}

// The explicit OdString matters: a bare character pointer would convert to bool in preference to
// OdString, and this overload would call itself without end.
void OdDbDictionaryVar::setValue(bool value) { setValue(OdString(value ? OD_T("1") : OD_T("0"))); }

namespace {
// Refuses a magnitude the text form does not hold, naming the variable by its key.
void checkRange(const OdDbDictionaryVar* variable, std::initializer_list<double> values)
{
  bool inRange = true;
  // The comparison is written so that a NaN fails it too, as does an infinity; both are refused
  // like an oversized number.
  for (double v : values) inRange = inRange && std::fabs(v) < kLargest;
  if (inRange) return;
  OdDbDatabase* database = variable->database();
  // Without a database there is no dictionary in which to look up the variable's name.
  if (!database) throw OdError(eInvalidInput);
  OdString name;
  OdDbObjectPtr named = database->getNamedObjectsDictionaryId().openObject(OdDbObject::kForRead);
  // The casts give null for a missing object or one of another class. The name then stays empty
  // and the error below is still raised.
  if (const OdDbDictionary* nod = dynamic_cast<const OdDbDictionary*>(named.get())) {
    OdDbObjectPtr entry = nod->getAt(OdString(OD_T("AcDbVariableDictionary"))).openObject(OdDbObject::kForRead);
    if (const OdDbDictionary* variables = dynamic_cast<const OdDbDictionary*>(entry.get()))
      name = variables->nameAt(variable->objectId());
  }
  throw OdError_InvalidSysvarValue(name);
}
}  // namespace

void OdDbDictionaryVar::setValue(double value)
{
  // The check has to come before the text is stored, since it reports by throwing and the old
  // value must survive.
  checkRange(this, {value});
  setValue(fixed(value));
}

void OdDbDictionaryVar::setValue(const OdGePoint2d& value)
{
  checkRange(this, {value.x, value.y});
  // The ";" is the one character parseNumbers skips between numbers. The point (1, 2.5) is stored
  // as "1.000000;2.500000".
  setValue(fixed(value.x) + OD_T(";") + fixed(value.y));
}

void OdDbDictionaryVar::setValue(const OdGePoint3d& value)
{
  checkRange(this, {value.x, value.y, value.z});
  setValue(fixed(value.x) + OD_T(";") + fixed(value.y) + OD_T(";") + fixed(value.z));
}

bool OdDbDictionaryVar::valueAsInt(OdInt32& out) const
{
  const OdString& text = implOf(this)->m_value;
  if (text.isEmpty()) return false;
  // Parsing stops at the first character that is not part of a decimal integer, so "2.700000"
  // gives 2 and "abc" gives 0, both with a true result.
  out = OdInt32(std::strtol(narrow(text).c_str(), nullptr, 10));
  return true;
}

bool OdDbDictionaryVar::valueAsBool(bool& out) const
{
  // Goes through the integer reading, so "0.5" counts as false because its leading integer is 0.
  OdInt32 number = 0;
  if (!valueAsInt(number)) return false;
  out = number != 0;
  return true;
}

bool OdDbDictionaryVar::valueAsDouble(double& out) const
{
  const OdString& text = implOf(this)->m_value;
  if (text.isEmpty()) return false;
  out = std::strtod(narrow(text).c_str(), nullptr);
  return true;
}

bool OdDbDictionaryVar::valueAsPoint2d(OdGePoint2d& out) const
{
  // Parsed into a local array so that out is untouched when only the first number can be read.
  double xy[2];
  if (!parseNumbers(implOf(this)->m_value, xy, 2)) return false;
  out.set(xy[0], xy[1]);
  return true;
}

bool OdDbDictionaryVar::valueAsPoint3d(OdGePoint3d& out) const
{
  double xyz[3];
  if (!parseNumbers(implOf(this)->m_value, xyz, 3)) return false;
  out.set(xyz[0], xyz[1], xyz[2]);
  return true;
}

namespace
{

// The schema (8 bits) and the value text.
template <class Io, class Self>
OdDbSequenceOf<Self, OdDbDictionaryVarImpl> fileDwg(Io& io, Self& d)
{
  // The order of these two calls is the order of the fields in the data; changing it changes the
  // layout.
  io.uint8(d.m_schema);
  io.text(d.m_value);
}

// The schema is read unsigned and written as a signed byte, as the files keep it.
void readSchema(OdDbDxfFiler* filer, OdDbDictionaryVarImpl& d, OdDbObject*)
{
  d.m_schema = OdInt16(filer->readUInt8());
}
void writeSchema(OdDbDxfFiler* filer, const OdDbDictionaryVarImpl& d, const OdDbObject*)
{
  // The narrowing keeps the low 8 bits as a signed number: a schema of 200 goes out as -56.
  filer->writeInt8(280, OdInt8(d.m_schema));
}

using DictionaryVarRows = DxfRows<OdDbDictionaryVarImpl>;
// The schema needs its own pair of functions because it is read and written with different
// signedness; the value text is tied directly to its member.
const DxfTable<OdDbDictionaryVarImpl> kDictionaryVarDxf(OD_T("DictionaryVariables"), {
    DictionaryVarRows::custom(280, &readSchema, &writeSchema),
    DictionaryVarRows::field(1, &OdDbDictionaryVarImpl::m_value),
});
}  // namespace

ODDB_DEFINE_FILING(OdDbDictionaryVar, OdDbObject, kDictionaryVarDxf)
