// OdGiVariant: values, the element table and the value copy.
#include "runtime/gi/OdGiVariant.h"

#include "runtime/OdArray.h"
#include "runtime/OdRxClass.h"
#include "runtime/OdRxObjectImpl.h"
#include "runtime/gi/OdGiVariantColorContainer.h"
#include "runtime/gi/OdGiVariantTableContainer.h"
#include "runtime/variant/OdError_InvalidVariantType.h"

// Implements a value that carries its own type: m_type tells which getter of m_value may be used,
// and the setters change both together. Colours and tables sit in container objects that m_value
// holds by pointer; the other kinds are stored in it directly. Typed reads check the type and
// throw on a mismatch, without converting. Table elements are variants themselves, so copying and
// comparing recurse through set and isEqualTo.
KIT_RX_DEFINE_DYNAMIC(OdGiVariant, OdRxObject);
KIT_RX_DEFINE_DYNAMIC(OdGiVariantColorContainer, OdRxObject);
KIT_RX_DEFINE_DYNAMIC(OdGiVariantTableContainer, OdRxObject);

// Linear search in table order; gives the index of the first match, or -1.
int OdGiVariantTableContainer::find(const OdString& key) const
{
  for (OdUInt32 i = 0; i < length(); ++i)
    if ((*this)[i].key().compare(key) == 0) return int(i);
  return -1;
}

OdGiVariant::OdGiVariant() : m_type(kUndefined)
{
  // An undefined variant still gets a definite content; clear returns to this same state.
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
  v->set(other);
  return v;
}
OdGiVariantPtr OdGiVariant::createVariant(bool value) { return newVariant(value); }
OdGiVariantPtr OdGiVariant::createVariant(OdInt32 value) { return newVariant(value); }
OdGiVariantPtr OdGiVariant::createVariant(double value) { return newVariant(value); }
OdGiVariantPtr OdGiVariant::createVariant(const OdString& value) { return newVariant(value); }
// The text is made an OdString first because a bare pointer, choosing between set(bool) and
// set(const OdString&), would go to bool: a built-in conversion beats one through a class.
OdGiVariantPtr OdGiVariant::createVariant(const OdChar* value) { return newVariant(OdString(value)); }

bool OdGiVariant::isEqualTo(const OdGiVariant& other) const
{
  if (m_type != other.m_type) return false;
  switch (m_type) {
    case kUndefined: return true;
    case kBoolean: return m_value.getBool() == other.m_value.getBool();
    case kInt: return m_value.getInt32() == other.m_value.getInt32();
    case kDouble: return m_value.getDouble() == other.m_value.getDouble();
    case kColor: return asColor().color() == other.asColor().color();
    case kString: return m_value.getString() == other.m_value.getString();
    case kTable: {
      const OdGiVariantTableContainer* mine = table();
      if (mine->length() != other.table()->length()) return false;
      for (OdUInt32 i = 0; i < mine->length(); ++i) {
        // Elements are looked up by name, so order does not matter: a=1, b=2 equals b=2, a=1. The
        // length test above is what catches extra elements in the other table.
        const OdGiVariant* theirs = other.getElem((*mine)[i].key());
        if (!theirs || !(*mine)[i].value()->isEqualTo(*theirs)) return false;
      }
      return true;
    }
  }
  return false;
}

// Called before m_value is read, so a wrong type raises an error instead of reading the wrong kind
// of content.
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
  // An int is not widened: asDouble on a variant holding the int 3 throws.
  need(m_type == kDouble);
  return m_value.getDouble();
}

const OdCmEntityColor& OdGiVariant::asColor() const
{
  need(m_type == kColor);
  // The cast relies on kColor being set only together with a colour container. The reference
  // points into that container, so do not keep it past the next change of this variant.
  return static_cast<const OdGiVariantColorContainer*>(m_value.getRxObjectPtr().get())->color();
}

OdString OdGiVariant::asString() const
{
  need(m_type == kString);
  return m_value.getString();
}

void OdGiVariant::set(bool value)
{
  m_type = kBoolean;
  m_value.setBool(value);
}

void OdGiVariant::set(OdInt32 value)
{
  m_type = kInt;
  m_value.setInt32(value);
}

void OdGiVariant::set(double value)
{
  m_type = kDouble;
  m_value.setDouble(value);
}

void OdGiVariant::setColor(const OdCmEntityColor& color)
{
  // Makes a new container on every call rather than changing the one already held.
  OdGiVariantColorContainerPtr container = OdGiVariantColorContainer::createObject();
  container->setColor(color);
  m_type = kColor;
  m_value.setRxObjectPtr(OdRxObjectPtr(container.get()));
}

void OdGiVariant::clear()
{
  m_type = kUndefined;
  m_value.setBool(false);
}

void OdGiVariant::set(const OdString& value)
{
  m_type = kString;
  m_value.setString(value);
}

// Throws unless the variant is a table, and so do the lookups built on it. Though const, it hands
// out the container for changing, so getElem on a const variant still gives modifiable elements.
OdGiVariantTableContainer* OdGiVariant::table() const
{
  need(m_type == kTable);
  return static_cast<OdGiVariantTableContainer*>(m_value.getRxObjectPtr().get());
}

int OdGiVariant::find(const OdString& name) const { return table()->find(name); }

int OdGiVariant::getElemCount() const
{
  return int(table()->length());
}

OdGiVariant* OdGiVariant::getElem(const OdString& name) const
{
  const int i = find(name);
  // The pointer is borrowed from the table; a missing name gives null, a variant that is no table
  // throws.
  return i < 0 ? nullptr : (*table())[OdUInt32(i)].value();
}

OdGiVariant* OdGiVariant::getElem(int index, OdString& name) const
{
  const OdGiVariantTableContainer* t = table();
  // With three elements the valid indexes are 0 to 2; outside them name is left untouched.
  if (index < 0 || OdUInt32(index) >= t->length()) return nullptr;
  name = (*t)[OdUInt32(index)].key();
  return (*t)[OdUInt32(index)].value();
}

void OdGiVariant::setElem(const OdString& name, const OdGiVariant& value)
{
  // A variant of another type drops its value and becomes an empty table, so the find below cannot
  // throw.
  if (m_type != kTable) {
    m_type = kTable;
    m_value.setRxObjectPtr(OdRxObjectPtr(OdGiVariantTableContainer::createObject().get()));
  }
  const int i = find(name);
  // An existing name keeps its place and its variant object, so pointers from getElem stay good
  // and setElem adds no duplicate names.
  if (i >= 0) {
    (*table())[OdUInt32(i)].value()->set(value);
    return;
  }
  // A new name goes to the end with its own copy of the value, independent of the caller's.
  table()->append(OdGiVariantTableElem(name, createVariant(value)));
}

void OdGiVariant::deleteElem(const OdString& name)
{
  const int i = find(name);
  // A missing name is ignored. Removal moves later elements down: after deleting index 1 of three,
  // the old index 2 is found at 1.
  if (i >= 0) table()->removeAt(OdUInt32(i));
}

bool OdGiVariant::getElem(const OdString& name, OdGiVariant& value) const
{
  const OdGiVariant* found = getElem(name);
  // On false the caller's value is left as it was; on true it receives a copy, not a link to the
  // element.
  if (found == nullptr) return false;
  value.set(*found);
  return true;
}

bool OdGiVariant::getElem(int index, OdString& name, OdGiVariant& value) const
{
  OdString found;
  const OdGiVariant* element = getElem(index, found);
  if (element == nullptr) return false;
  // Name and value are written only once the element is found, so a bad index changes neither.
  name = found;
  value.set(*element);
  return true;
}

void OdGiVariant::set(const OdGiVariant& s)
{
  OdGiVariant& d = *this;
  // Assigning a variant to itself does nothing, which also keeps element pointers held by callers
  // valid.
  if (&d == &s) return;
  switch (s.m_type) {
    case kUndefined: d.clear(); break;
    case kBoolean: d.set(s.asBoolean()); break;
    case kInt: d.set(s.asInt()); break;
    case kDouble: d.set(s.asDouble()); break;
    case kColor: d.setColor(s.asColor()); break;
    case kString: d.set(s.asString()); break;
    case kTable: {
      // Hold the source's elements while the destination is rebuilt (the source may be nested in it).
      const OdRxObjectPtr keep = s.m_value.getRxObjectPtr();
      const OdGiVariantTableContainer* source = static_cast<const OdGiVariantTableContainer*>(keep.get());
      d.clear();
      // setElem copies each value through createVariant, which comes back to this method for
      // nested tables; the copy therefore goes to full depth, keeps the order and shares no
      // elements with the source.
      for (OdUInt32 i = 0; i < source->length(); ++i) d.setElem((*source)[i].key(), *(*source)[i].value());
      break;
    }
  }
}

void OdGiVariant::copyFrom(const OdRxObject* other)
{
  // Both checks come before any change, so a failed copy leaves this variant as it was. The class
  // must match exactly, which makes the static_cast below valid.
  if (other == nullptr) throw OdError(eNullObjectPointer);
  if (other->isA() != isA()) throw OdError(eWrongObjectType);
  set(*static_cast<const OdGiVariant*>(other));
}
