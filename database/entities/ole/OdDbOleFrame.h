// OdDbOleFrame: the OLE frame entity of R13 files.
#pragma once
#include "database/entities/ole/OdDbFrame.h"

class OdDbOleFrame : public OdDbFrame
{
public:
  KIT_RX_DECLARE(OdDbOleFrame);

protected:
  // Keeps the address of the implementation (not constructed yet when joined).
  explicit OdDbOleFrame(OdDbObjectImpl* impl);
  ~OdDbOleFrame() override;
  template <class, class>
  friend class OdObjectWithImpl;
};
typedef OdSmartPtr<OdDbOleFrame> OdDbOleFramePtr;
