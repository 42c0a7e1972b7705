// The kit's side of one call of the front end: the system and host services, the static
// module table, the kit's start, the password service, and the stop when it goes away.
#pragma once
#include "frontend/ExHostAppServices.h"
#include "frontend/ExSystemServices.h"
#include "runtime/OdStaticRxObject.h"

// The modules a conversion asks for without reporting a failure (the dimension block recompute
// and the field evaluators); what comes back is dropped.
void frontend_touch_optional_modules();

class FrontEndKit
{
public:
  FrontEndKit();
  ~FrontEndKit();
  FrontEndKit(const FrontEndKit&) = delete;
  FrontEndKit& operator=(const FrontEndKit&) = delete;
  ExHostAppServices& host() { return m_host; }
  ExSystemServices& system() { return m_system; }

private:
  OdStaticRxObject<ExSystemServices> m_system;
  OdStaticRxObject<ExHostAppServices> m_host;
  bool m_crypt = false, m_cryptBase = false;
};
