// OdDbVbaProject: the VBA project of a drawing, kept as bytes.
#pragma once
#include "database/objects/OdDbObject.h"

class OdDbVbaProject : public OdDbObject
{
public:
  KIT_RX_DECLARE(OdDbVbaProject);

protected:
  // Keeps the address of the implementation (not constructed yet when joined).
  explicit OdDbVbaProject(OdDbObjectImpl* impl);
  ~OdDbVbaProject() override;
  template <class, class>
  friend class OdObjectWithImpl;
};
typedef OdSmartPtr<OdDbVbaProject> OdDbVbaProjectPtr;
