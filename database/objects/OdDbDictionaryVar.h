// OdDbDictionaryVar: one named drawing variable kept as text with a schema number; the
// variables live in the named-objects dictionary's "AcDbVariableDictionary", keyed by name.
#pragma once
#include "database/objects/OdDbObject.h"

class OdGePoint2d;
class OdGePoint3d;

class OdDbDictionaryVar : public OdDbObject
{
public:
  KIT_RX_DECLARE(OdDbDictionaryVar);

  OdInt16 schema() const;
  void setSchema(OdInt16 schema);

  OdString value() const;
  void setValue(const OdString& value);
  // "%d", "1" / "0", fixed notation with 6 decimals, coordinates joined by ";". A real or a
  // coordinate of magnitude 1e100 or more raises OdError_InvalidSysvarValue naming the
  // variable (OdError eInvalidInput outside a drawing); the value then stays.
  void setValue(OdInt32 value);
  void setValue(bool value);
  void setValue(double value);
  void setValue(const OdGePoint2d& value);
  void setValue(const OdGePoint3d& value);

  // False with out untouched for an empty text; else true with the text read as the kind:
  // the leading decimal integer (0 without digits), non-zero as true, a double, two or three
  // numbers each followed by one separator (false unless all parse).
  bool valueAsInt(OdInt32& out) const;
  bool valueAsBool(bool& out) const;
  bool valueAsDouble(double& out) const;
  bool valueAsPoint2d(OdGePoint2d& out) const;
  bool valueAsPoint3d(OdGePoint3d& out) const;

  // The common object fields, the schema (8 bits) and the text.
  ODDB_DECLARE_FILING;

protected:
  // Keeps the address of the implementation (not constructed yet when joined).
  explicit OdDbDictionaryVar(OdDbObjectImpl* impl);
  ~OdDbDictionaryVar() override;
  template <class, class>
  friend class OdObjectWithImpl;
};
typedef OdSmartPtr<OdDbDictionaryVar> OdDbDictionaryVarPtr;
