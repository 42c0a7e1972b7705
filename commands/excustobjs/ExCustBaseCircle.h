// ExCustBaseCircle: a circle with a label, registered as its own class "ExCustBaseCircle"
// (no DXF or application name); its objects draw and file as plain circles.
#pragma once
#include "database/entities/OdDbCircle.h"

class ExCustBaseCircle : public OdDbCircle
{
public:
  KIT_RX_DECLARE(ExCustBaseCircle);

protected:
  explicit ExCustBaseCircle(OdDbObjectImpl* impl);
  ~ExCustBaseCircle() override;
  template <class, class>
  friend class OdObjectWithImpl;

  OdString m_baseLabel = OdString(u"Custom circle");
};
