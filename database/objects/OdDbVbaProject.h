// OdDbVbaProject: the VBA project of a drawing, kept as bytes that nothing here reads.
#pragma once
#include "database/filing/OdBinaryData.h"
#include "database/objects/OdDbObject.h"

class OdDbVbaProject : public OdDbObject
{
public:
  KIT_RX_DECLARE(OdDbVbaProject);

  // The project bytes (shared). Read access (61) and write access (62) are checked.
  void vbaProjectData(OdBinaryData& out) const;
  void setVbaProjectData(const OdBinaryData& data);

  // DWG: the byte count, then the bytes, except in a DWG file of 2004 or later, which keeps
  // them in a section of its own. DXF of R2000 and later: the count and the bytes as 310
  // groups; nothing at all for R14 and older.
  ODDB_DECLARE_FILING;

protected:
  // Keeps the address of the implementation (not constructed yet when joined).
  explicit OdDbVbaProject(OdDbObjectImpl* impl);
  ~OdDbVbaProject() override;
  template <class, class>
  friend class OdObjectWithImpl;
};
typedef OdSmartPtr<OdDbVbaProject> OdDbVbaProjectPtr;
