// ExCustObject: run-time class, fields and filing.
#include "commands/excustobjs/ExCustObject.h"

#include "commands/excustobjs/ExCustObjsClasses.h"
#include "database/classes/OdDbClassMacros.h"
#include "database/filing/OdDbDwgFieldIo.h"
#include "database/filing/OdDbDxfFiler.h"

static OdRxObjectPtr exCustObjectPseudoConstructor()
{
  return OdRxObjectPtr(new OdObjectWithImpl<ExCustObject, OdDbObjectImpl>(), kOdRxObjAttach);
}

ODDB_DEFINE_CLASS(ExCustObject, OdDbObject, u"ExCustObject", exCustObjectPseudoConstructor, kExCustDwgVersion, 0, 0,
                  u"EXCUSTOBJECT", kExCustObjsAppName)

OdSmartPtr<ExCustObject> ExCustObject::createObject()
{
  return exCustCreate<ExCustObject>();
}

ExCustObject::ExCustObject(OdDbObjectImpl* impl) : OdDbObject(impl) {}
ExCustObject::~ExCustObject() = default;

OdInt32 ExCustObject::intValue() const
{
  assertReadEnabled();
  return m_int;
}
void ExCustObject::setIntValue(OdInt32 value)
{
  assertWriteEnabled();
  m_int = value;
}
OdString ExCustObject::stringValue() const
{
  assertReadEnabled();
  return m_string;
}
void ExCustObject::setStringValue(const OdString& value)
{
  assertWriteEnabled();
  m_string = value;
}

OdResult ExCustObject::readDwgFields(OdDbDwgFiler* filer)
{
  assertWriteEnabled(false, false);
  const OdResult result = OdDbObject::readDwgFields(filer);
  if (result != eOk) return result;
  const OdInt16 version = filer->readInt16();
  if (version > kVersion) return eMakeMeProxy;
  m_int = filer->readInt32();
  m_string = version < kVersion ? OdString() : filer->readString();
  return eOk;
}
void ExCustObject::writeDwgFields(OdDbDwgFiler* filer) const
{
  assertReadEnabled();
  OdDbObject::writeDwgFields(filer);
  const OdInt16 version = fileVersion();
  filer->writeInt16(version);
  filer->writeInt32(m_int);
  if (version == kVersion) filer->writeString(m_string);
}

OdResult ExCustObject::readDxfFields(OdDbDxfFiler* filer)
{
  assertWriteEnabled(false, false);
  const OdResult result = OdDbObject::readDxfFields(filer);
  if (result != eOk) return result;
  if (!filer->atSubclass(OdString(u"ExCustObject"))) return eBadDxfSequence;
  while (!filer->atEndOfObjectData()) {
    switch (filer->nextCode()) {
      case 70:
        if (filer->readInt16() > kVersion) return eMakeMeProxy;
        break;
      case 90: m_int = filer->readInt32(); break;
      case 1: filer->readString(m_string); break;
      default: break;  // a group read and not kept
    }
  }
  return eOk;
}
void ExCustObject::writeDxfFields(OdDbDxfFiler* filer) const
{
  assertReadEnabled();
  OdDbObject::writeDxfFields(filer);
  filer->writeSubclassMarker(OdString(u"ExCustObject"));
  const OdInt16 version = fileVersion();
  filer->writeInt16(70, version);
  filer->writeInt32(90, m_int);
  if (version == kVersion) filer->writeString(1, m_string);
}
