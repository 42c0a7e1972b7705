// OdValue: run-time class, construction, typed access and the empty datum of each type.
#include "database/fields/OdValue.h"
#include "database/classes/OdDbClassMacros.h"
#include "database/fields/OdValueImpl.h"
#include "runtime/OdRxObjectImpl.h"

// Gives typed access to a value whose datum, type, flags and format live in an implementation
// object that each OdValue owns alone. A setter stores the datum first and then marks the matching
// data type; a getter checks both the data type and the variant code before it touches its
// outputs. Copies duplicate the implementation.
OdSmartPtr<OdValue> OdValue::createObject() { return OdRxObjectImpl<OdValue>::createObject(); }
static OdRxObjectPtr OdValue_pseudoConstructor() { return OdRxObjectPtr(OdValue::createObject().detach(), kOdRxObjAttach); }
ODDB_DEFINE_LISTED_CLASS(OdValue, OdValue_pseudoConstructor)

void OdValueImpl::storeEmptyDatum()
{
  // Fills in a zero or empty datum for the data type already set, which it leaves unchanged. A
  // date becomes 0, the start of 1970. Types without a case, such as the 2D point and the object
  // id, keep whatever datum is there.
  switch (m_dataType) {
    case OdValue::kLong: setInt32(0); break;
    case OdValue::kDouble: setDouble(0.0); break;
    case OdValue::kString: setString(OdString()); break;
    case OdValue::kDate: setInt64(0); break;
    case OdValue::k3dPoint: setPoint3d(OdGePoint3d()); break;
    default: break;
  }
}

OdValue::OdValue() : m_pImpl(new OdValueImpl()) {}
OdValue::OdValue(const OdValue& other) : OdRxObject(), m_pImpl(new OdValueImpl(*other.m_pImpl)) {}
// The typed constructors delegate to the default one, so the implementation exists before set uses
// it, and the destructor frees it should set throw.
OdValue::OdValue(const OdString& text) : OdValue() { set(text); }
OdValue::OdValue(OdInt32 value) : OdValue() { set(value); }
OdValue::OdValue(double value) : OdValue() { set(value); }
OdValue::OdValue(OdInt64 date) : OdValue() { set(date); }
OdValue::OdValue(double x, double y) : OdValue() { set(x, y); }
OdValue::OdValue(double x, double y, double z) : OdValue() { set(x, y, z); }
OdValue::OdValue(const OdDbObjectId& id) : OdValue() { set(id); }
OdValue::~OdValue() { delete m_pImpl; }

OdValue& OdValue::operator=(const OdValue& other)
{
  set(other);
  return *this;
}

OdValue::DataType OdValue::dataType() const { return DataType(m_pImpl->m_dataType); }
bool OdValue::isValid() const { return m_pImpl->m_dataType != kUnknown; }
// The old datum stays in the variant, but the typed getters refuse it because the data type no
// longer matches.
void OdValue::reset() { m_pImpl->m_dataType = kUnknown; }
OdUInt32 OdValue::flags() const { return m_pImpl->m_flags; }
int OdValue::unitType() const { return m_pImpl->m_unitType; }
void OdValue::setUnitType(int unitType) { m_pImpl->m_unitType = unitType; }
OdString OdValue::getFormat() const { return m_pImpl->m_format; }
void OdValue::setFormat(const OdString& format) { m_pImpl->m_format = format; }
OdString OdValue::formattedValue() const { return m_pImpl->m_formattedValue; }

bool OdValue::get(OdString& text) const
{
  if (!m_pImpl->holds(kString, OdVariant::kString)) return false;
  text = m_pImpl->getString();
  return true;
}

bool OdValue::get(OdInt32& value) const
{
  // No conversion takes place between types: a value holding the integer 5 answers false to the
  // getter for a real.
  if (!m_pImpl->holds(kLong, OdVariant::kInt32)) return false;
  value = m_pImpl->getInt32();
  return true;
}

bool OdValue::get(double& value) const
{
  if (!m_pImpl->holds(kDouble, OdVariant::kDouble)) return false;
  value = m_pImpl->getDouble();
  return true;
}

bool OdValue::get(OdInt64& date) const
{
  // The variant holds a plain 64-bit count of seconds; 86400 reads as 2 January 1970.
  if (!m_pImpl->holds(kDate, OdVariant::kInt64)) return false;
  date = m_pImpl->getInt64();
  return true;
}

bool OdValue::get(double& x, double& y) const
{
  if (!m_pImpl->holds(kPoint, OdFieldVariant::kPoint2d)) return false;
  // A reference into the held datum, so the coordinates are copied out before anything can change
  // it.
  const OdGePoint2d& p = m_pImpl->getPoint2d();
  x = p.x;
  y = p.y;
  return true;
}

bool OdValue::get(double& x, double& y, double& z) const
{
  if (!m_pImpl->holds(k3dPoint, OdFieldVariant::kPoint3d)) return false;
  const OdGePoint3d& p = m_pImpl->getPoint3d();
  x = p.x;
  y = p.y;
  z = p.z;
  return true;
}

bool OdValue::get(OdDbObjectId& id) const
{
  if (!m_pImpl->holds(kObjectId, OdFieldVariant::kDbObjectId)) return false;
  id = m_pImpl->getObjectId();
  return true;
}

bool OdValue::set(const OdString& text)
{
  m_pImpl->setString(text);
  m_pImpl->setTyped(kString);
  return true;
}

bool OdValue::set(OdInt32 value)
{
  // The variant setter changes the datum alone; setTyped then brings the data type into line.
  // After set(7) the data type is kLong and the variant code kInt32, the pair the integer getter
  // asks for.
  m_pImpl->setInt32(value);
  m_pImpl->setTyped(kLong);
  return true;
}

bool OdValue::set(double value)
{
  m_pImpl->setDouble(value);
  m_pImpl->setTyped(kDouble);
  return true;
}

bool OdValue::set(OdInt64 date)
{
  m_pImpl->setInt64(date);
  m_pImpl->setTyped(kDate);
  return true;
}

bool OdValue::set(double x, double y)
{
  m_pImpl->setPoint2d(OdGePoint2d(x, y));
  m_pImpl->setTyped(kPoint);
  return true;
}

bool OdValue::set(double x, double y, double z)
{
  m_pImpl->setPoint3d(OdGePoint3d(x, y, z));
  m_pImpl->setTyped(k3dPoint);
  return true;
}

bool OdValue::set(const OdDbObjectId& id)
{
  m_pImpl->setObjectId(id);
  m_pImpl->setTyped(kObjectId);
  return true;
}

bool OdValue::set(const OdValue& other)
{
  // The whole implementation is assigned, so flags, unit type and format come along with the
  // datum, and an unset source leaves this value unset too. Assignment to itself does nothing.
  if (this != &other) *m_pImpl = *other.m_pImpl;
  return true;
}
