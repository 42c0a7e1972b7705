// OdGiVariant: values, the element table and the value copy.
#include "runtime/gi/OdGiVariant.h"

#include "runtime/OdArray.h"
#include "runtime/OdRxClass.h"
#include "runtime/OdRxObjectImpl.h"
#include "runtime/variant/OdError_InvalidVariantType.h"

KIT_RX_DEFINE_DYNAMIC(OdGiVariant, OdRxObject);

// The named elements of a table, in the order their names were first added; names compare exactly.
class OdGiVariant::Table : public OdRxObject
{
public:
  struct Element
  {
    OdString name;
    OdGiVariantPtr value;
  };
  OdArray<Element> elements;
};

OdGiVariant::OdGiVariant() : m_type(kUndefined)
{
  m_value.setBool(false);
}

OdGiVariant::~OdGiVariant() = default;

namespace
{
template <class Value>
OdGiVariantPtr newVariant(const Value& value)
{
  OdGiVariantPtr v = OdRxObjectImpl<OdGiVariant>::createObject();
  v->set(value);
  return v;
}
}  // namespace

OdGiVariantPtr OdGiVariant::createVariant(const OdGiVariant& other)
{
  OdGiVariantPtr v = OdRxObjectImpl<OdGiVariant>::createObject();
  copyValue(*v, other);
  return v;
}
OdGiVariantPtr OdGiVariant::createVariant(bool value) { return newVariant(value); }
OdGiVariantPtr OdGiVariant::createVariant(OdInt32 value) { return newVariant(value); }
OdGiVariantPtr OdGiVariant::createVariant(double value) { return newVariant(value); }
OdGiVariantPtr OdGiVariant::createVariant(const OdString& value) { return newVariant(value); }
OdGiVariantPtr OdGiVariant::createVariant(const OdChar* value) { return newVariant(OdString(value)); }

bool OdGiVariant::isEqualTo(const OdGiVariant& other) const
{
  if (m_type != other.m_type) return false;
  switch (m_type) {
    case kUndefined: return true;
    case kBoolean: return m_value.getBool() == other.m_value.getBool();
    case kInt: return m_value.getInt32() == other.m_value.getInt32();
    case kDouble: return m_value.getDouble() == other.m_value.getDouble();
    case kColor: return m_color.color() == other.m_color.color();
    case kString: return m_value.getString() == other.m_value.getString();
    case kTable: {
      const Table* mine = table();
      if (mine->elements.length() != other.table()->elements.length()) return false;
      for (OdUInt32 i = 0; i < mine->elements.length(); ++i) {
        const OdGiVariant* theirs = other.getElem(mine->elements[i].name);
        if (!theirs || !mine->elements[i].value->isEqualTo(*theirs)) return false;
      }
      return true;
    }
  }
  return false;
}

static void need(bool ok)
{
  if (!ok) throw OdError_InvalidVariantType();
}

bool OdGiVariant::asBoolean() const
{
  need(m_type == kBoolean);
  return m_value.getBool();
}

OdInt32 OdGiVariant::asInt() const
{
  need(m_type == kInt);
  return m_value.getInt32();
}

double OdGiVariant::asDouble() const
{
  need(m_type == kDouble);
  return m_value.getDouble();
}

const OdCmEntityColor& OdGiVariant::asColor() const
{
  need(m_type == kColor);
  return m_color;
}

OdString OdGiVariant::asString() const
{
  need(m_type == kString);
  return m_value.getString();
}

void OdGiVariant::set(bool value)
{
  m_table = OdRxObjectPtr();
  m_type = kBoolean;
  m_value.setBool(value);
}

void OdGiVariant::set(OdInt32 value)
{
  m_table = OdRxObjectPtr();
  m_type = kInt;
  m_value.setInt32(value);
}

void OdGiVariant::set(double value)
{
  m_table = OdRxObjectPtr();
  m_type = kDouble;
  m_value.setDouble(value);
}

void OdGiVariant::set(const OdCmEntityColor& color)
{
  m_table = OdRxObjectPtr();
  m_type = kColor;
  m_color = color;
}

void OdGiVariant::set(const OdString& value)
{
  m_table = OdRxObjectPtr();
  m_type = kString;
  m_value.setString(value);
}

OdGiVariant::Table* OdGiVariant::table() const
{
  need(m_type == kTable);
  return static_cast<Table*>(m_table.get());
}

int OdGiVariant::find(const OdString& name) const
{
  const Table* t = table();
  for (OdUInt32 i = 0; i < t->elements.length(); ++i)
    if (t->elements[i].name.compare(name) == 0) return int(i);
  return -1;
}

int OdGiVariant::getElemCount() const
{
  return int(table()->elements.length());
}

OdGiVariant* OdGiVariant::getElem(const OdString& name) const
{
  const int i = find(name);
  return i < 0 ? nullptr : table()->elements[OdUInt32(i)].value.get();
}

OdGiVariant* OdGiVariant::getElemAt(int index, OdString& name) const
{
  const Table* t = table();
  if (index < 0 || OdUInt32(index) >= t->elements.length()) return nullptr;
  name = t->elements[OdUInt32(index)].name;
  return t->elements[OdUInt32(index)].value.get();
}

void OdGiVariant::setElem(const OdString& name, const OdGiVariant& value)
{
  if (m_type != kTable) {
    m_type = kTable;
    m_table = OdRxObjectPtr(OdRxObjectImpl<Table>::createObject().get());
  }
  const int i = find(name);
  if (i >= 0) {
    copyValue(*table()->elements[OdUInt32(i)].value, value);
    return;
  }
  Table::Element e;
  e.name = name;
  e.value = OdRxObjectImpl<OdGiVariant>::createObject();
  copyValue(*e.value, value);
  table()->elements.append(e);
}

void OdGiVariant::deleteElem(const OdString& name)
{
  const int i = find(name);
  if (i >= 0) table()->elements.removeAt(OdUInt32(i));
}

bool OdGiVariant::getElem(const OdString& name, OdGiVariant& value) const
{
  const OdGiVariant* found = getElem(name);
  if (found == nullptr) return false;
  copyValue(value, *found);
  return true;
}

bool OdGiVariant::getElemAt(int index, OdString& name, OdGiVariant& value) const
{
  OdString found;
  const OdGiVariant* element = getElemAt(index, found);
  if (element == nullptr) return false;
  name = found;
  copyValue(value, *element);
  return true;
}

void OdGiVariant::copyValue(OdGiVariant& d, const OdGiVariant& s)
{
  if (&d == &s) return;
  switch (s.m_type) {
    case kUndefined:
      d.m_table = OdRxObjectPtr();
      d.m_type = kUndefined;
      d.m_value.setBool(false);
      break;
    case kBoolean: d.set(s.asBoolean()); break;
    case kInt: d.set(s.asInt()); break;
    case kDouble: d.set(s.asDouble()); break;
    case kColor: d.set(s.asColor()); break;
    case kString: d.set(s.asString()); break;
    case kTable: {
      // Hold the source's elements while the destination is rebuilt (the source may be nested in it).
      const OdRxObjectPtr keep = s.m_table;
      const Table* source = static_cast<const Table*>(keep.get());
      d.m_table = OdRxObjectPtr();
      d.m_type = kUndefined;
      d.m_value.setBool(false);
      for (OdUInt32 i = 0; i < source->elements.length(); ++i)
        d.setElem(source->elements[i].name, *source->elements[i].value);
      break;
    }
  }
}

void OdGiVariant::copyFrom(const OdRxObject* other)
{
  if (other == nullptr) throw OdError(eNullObjectPointer);
  if (other->isA() != isA()) throw OdError(eWrongObjectType);
  copyValue(*this, *static_cast<const OdGiVariant*>(other));
}
