// ExCustObject: the sample non-graphical object of the module "ExCustObjs": a 32-bit integer
// and a string, filed under its own class ("EXCUSTOBJECT"). The command ExCreateCustomObject
// keeps such objects in the dictionary "EXCUSTOMOBJECTS" of the named objects.
#pragma once
#include "database/objects/OdDbObject.h"
#include "runtime/OdString.h"

class ExCustObject : public OdDbObject
{
public:
  KIT_RX_DECLARE(ExCustObject);

  // The class versions: 2 files the string, 1 (for an empty string) leaves it out; readers
  // refuse a version above 2 with eMakeMeProxy.
  static const OdInt16 kVersionWithoutString = 1;
  static const OdInt16 kVersion = 2;

  OdInt32 intValue() const;
  void setIntValue(OdInt32 value);
  OdString stringValue() const;
  void setStringValue(const OdString& value);

  // DWG: a version 1 record leaves the string empty.
  OdResult readDwgFields(OdDbDwgFiler* filer) override;
  void writeDwgFields(OdDbDwgFiler* filer) const override;
  // DXF: after the subclass marker, groups 70 (version), 90 (integer) and 1 (string) in any
  // order; a group 1 is taken whatever the version says, other groups are passed over.
  // eBadDxfSequence without the marker.
  OdResult readDxfFields(OdDbDxfFiler* filer) override;
  void writeDxfFields(OdDbDxfFiler* filer) const override;

protected:
  explicit ExCustObject(OdDbObjectImpl* impl);
  ~ExCustObject() override;
  template <class, class>
  friend class OdObjectWithImpl;

private:
  OdInt16 fileVersion() const { return m_string.isEmpty() ? kVersionWithoutString : kVersion; }

  OdInt32 m_int = 0;
  OdString m_string;
};
typedef OdSmartPtr<ExCustObject> ExCustObjectPtr;
