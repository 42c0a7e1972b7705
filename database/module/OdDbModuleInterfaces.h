// The interface classes that the database module registers itself: the proxy extension and
// property matching. Neither has a pseudo-constructor.
#pragma once
#include "runtime/OdRxObject.h"
#include "runtime/OdString.h"
#include "runtime/OdArray.h"
#include "database/objects/OdDbObjectId.h"

class OdDbObject;

// Facts about the class that a proxy stands for. The caller passes an object of the class
// the extension was found on; the extension does not check it.
class OdDbProxyExt : public OdRxObject
{
public:
  KIT_RX_DECLARE(OdDbProxyExt);

  virtual OdUInt32 proxyFlags(const OdDbObject* proxy) const = 0;
  virtual OdString originalClassName(const OdDbObject* proxy) const = 0;
  virtual OdString originalDxfName(const OdDbObject* proxy) const = 0;
  virtual OdString originalAppName(const OdDbObject* proxy) const = 0;
  // Shares the proxy's array of referenced ids into the caller's array.
  virtual void references(const OdDbObject* proxy, OdArray<OdDbObjectId>& ids) const = 0;
};

// Copies properties from one object to others (operations given by its users).
class OdDbMatchProperties : public OdRxObject
{
public:
  KIT_RX_DECLARE(OdDbMatchProperties);
};
