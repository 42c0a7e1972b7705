// OdDbRasterImageDefReactor: the small object an image owns and its definition keeps among its
// persistent reactors, so that the definition knows its images.
#pragma once
#include "database/objects/OdDbObject.h"

class OdDbRasterImageDefReactor : public OdDbObject
{
public:
  KIT_RX_DECLARE(OdDbRasterImageDefReactor);

  ODDB_DECLARE_FILING;

protected:
  // Keeps the address of the implementation (not constructed yet when joined).
  explicit OdDbRasterImageDefReactor(OdDbObjectImpl* impl);
  ~OdDbRasterImageDefReactor() override;
  template <class, class>
  friend class OdObjectWithImpl;
};
typedef OdSmartPtr<OdDbRasterImageDefReactor> OdDbRasterImageDefReactorPtr;
