// The importer's twelve properties and their descriptor table.
#include "import/dwf/DwfProperties.h"

#include "database/core/database/OdDbDatabase.h"
#include "runtime/OdError.h"
#include "runtime/OdRxObjectImpl.h"
#include "runtime/OdStreamBuf.h"
#include "runtime/variant/OdRxVariant.h"

namespace {
OdRxObjectPtr boxed(const OdVariant& value)
{
  OdRxVariantPtr v = OdRxObjectImpl<OdRxVariant>::createObject();
  *v = value;
  // The returned pointer needs a reference of its own, since v gives up its one when it goes out
  // of scope.
  return OdRxObjectPtr(v.get());
}

// The variant a put hands over; any other object is of the wrong class.
const OdVariant& unboxed(const OdRxObject* object)
{
  // dynamic_cast gives null for a null object too, so putting nothing into a value property is
  // refused like an object of another class.
  const OdRxVariant* v = dynamic_cast<const OdRxVariant*>(object);
  if (!v) throw OdError(eNotThatKindOfClass);
  return *v;
}

// An object of class T (or none) for an object property.
template <class T>
OdRxObjectPtr objectOf(const OdRxObject* value)
{
  // Null passes the test, so a put of null empties the property, and database() or stream() then
  // returns null.
  if (value && !dynamic_cast<const T*>(value)) throw OdError(eNotThatKindOfClass);
  return OdRxObjectPtr(const_cast<OdRxObject*>(value));
}
}  // namespace

// Nested in DwfProperties so that its lambdas may reach the private fields.
struct DwfProperties::Access
{
  typedef DwfProperties P;
  // Adds the getter and setter pairs in the order of the Id enum. The lambdas capture nothing and
  // get the dictionary as an argument, which lets the instances share one table.
  static void fill(OdRxDictionary* t)
  {
    odAddPropDesc<P>(t, u"DwfPath", [](const P& p) { return boxed(OdVariant(p.m_dwfPath)); },
                     [](P& p, const OdRxObject* v) { p.m_dwfPath = unboxed(v).getString(); });
    odAddPropDesc<P>(t, u"Password", [](const P& p) { return boxed(OdVariant(p.m_password)); },
                     [](P& p, const OdRxObject* v) { p.m_password = unboxed(v).getString(); });
    // unboxed() and getDouble() run before the assignment, so a throw from either leaves the field
    // alone: text put here raises an error and a width of 297 stays 297.
    odAddPropDesc<P>(t, u"PaperWidth", [](const P& p) { return boxed(OdVariant(p.m_paperWidth)); },
                     [](P& p, const OdRxObject* v) { p.m_paperWidth = unboxed(v).getDouble(); });
    odAddPropDesc<P>(t, u"PaperHeight", [](const P& p) { return boxed(OdVariant(p.m_paperHeight)); },
                     [](P& p, const OdRxObject* v) { p.m_paperHeight = unboxed(v).getDouble(); });
    // Handed over as the object itself, not boxed; the setter's smart pointer holds a reference
    // while the property is set.
    odAddPropDesc<P>(t, u"Database", [](const P& p) { return p.m_database; },
                     [](P& p, const OdRxObject* v) { p.m_database = objectOf<OdDbDatabase>(v); });
    odAddPropDesc<P>(t, u"Background", [](const P& p) { return boxed(OdVariant(p.m_background)); },
                     [](P& p, const OdRxObject* v) { p.m_background = unboxed(v).getInt32(); });
    odAddPropDesc<P>(t, u"PreserveColorIndices", [](const P& p) { return boxed(OdVariant(p.m_preserveColorIndices)); },
                     [](P& p, const OdRxObject* v) { p.m_preserveColorIndices = unboxed(v).getBool(); });
    odAddPropDesc<P>(t, u"LayoutNumber", [](const P& p) { return boxed(OdVariant(p.m_layoutNumber)); },
                     [](P& p, const OdRxObject* v) { p.m_layoutNumber = unboxed(v).getInt32(); });
    odAddPropDesc<P>(t, u"ImportW3d", [](const P& p) { return boxed(OdVariant(p.m_importW3d)); },
                     [](P& p, const OdRxObject* v) { p.m_importW3d = unboxed(v).getBool(); });
    odAddPropDesc<P>(t, u"Stream", [](const P& p) { return p.m_stream; },
                     [](P& p, const OdRxObject* v) { p.m_stream = objectOf<OdStreamBuf>(v); });
    odAddPropDesc<P>(t, u"UseStableImageNames", [](const P& p) { return boxed(OdVariant(p.m_useStableImageNames)); },
                     [](P& p, const OdRxObject* v) { p.m_useStableImageNames = unboxed(v).getBool(); });
    odAddPropDesc<P>(t, u"ProcessGradients", [](const P& p) { return boxed(OdVariant(p.m_processGradients)); },
                     [](P& p, const OdRxObject* v) { p.m_processGradients = unboxed(v).getBool(); });
  }
};

DwfProperties::DwfProperties() = default;
DwfProperties::~DwfProperties() = default;

DwfPropertiesPtr DwfProperties::createObject() { return OdRxObjectImpl<DwfProperties>::createObject(); }

// The cast needs no check of its own because the setter lets in nothing but null or an object that
// passed objectOf. The caller gets a plain pointer with no reference added.
OdDbDatabase* DwfProperties::database() const { return static_cast<OdDbDatabase*>(m_database.get()); }
OdStreamBuf* DwfProperties::stream() const { return static_cast<OdStreamBuf*>(m_stream.get()); }

OdRxDictionary* DwfProperties::propertyDescriptors() const
{
  // One table for the process, made on first use, keyed without regard to case.
  static OdRxDictionaryPtr s_table;
  // The first call, from whichever instance, fills the table; later calls return the same one,
  // kept alive by the static pointer.
  if (s_table.isNull()) {
    s_table = odCreateRxDictionary(false, false);
    Access::fill(s_table.get());
  }
  return s_table.get();
}
