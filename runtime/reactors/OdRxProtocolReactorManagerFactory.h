// OdRxProtocolReactorManagerFactory: finds or makes the reactor manager of a run-time class; the
// kit publishes one as the service "ProtocolReactorManager".
#pragma once
#include "runtime/reactors/OdRxProtocolReactorManager.h"

class OdRxProtocolReactorManagerFactory : public OdRxObject
{
public:
  KIT_RX_DECLARE(OdRxProtocolReactorManagerFactory);
  // The manager kept as the class's protocol extension, made when missing; borrowed. Code 63 when
  // the class holds another kind of object under the manager's descriptor.
  virtual OdRxProtocolReactorManager* createReactorManager(OdRxClass* cls) const = 0;
  // A new factory (the kit start's service object).
  static OdSmartPtr<OdRxProtocolReactorManagerFactory> createFactory();
};
typedef OdSmartPtr<OdRxProtocolReactorManagerFactory> OdRxProtocolReactorManagerFactoryPtr;
