// The module "AcIdViewObj".
#include "modeler/enablers/OdIdViewObjModule.h"
#include "modeler/enablers/OdIdBlockReference.h"
#include "modeler/enablers/OdIdComplexEntity.h"
#include "modeler/enablers/OdIdObjectToNotify.h"
#include "modeler/enablers/OdIdVersion.h"
#include "modeler/enablers/OdIdViewArc.h"
#include "modeler/enablers/OdIdViewCircle.h"
#include "modeler/enablers/OdIdViewEllipse.h"
#include "modeler/enablers/OdIdViewLine.h"
#include "modeler/enablers/OdIdViewSpline.h"
#include "runtime/OdRxModule.h"
#include "runtime/OdRxStaticModule.h"

namespace
{
class TD_IdViewObjModule : public OdRxModule
{
public:
  // A class registered already raises 312 and stops the start there; the classes before it
  // stay registered.
  void initApplication() override
  {
    OdIdComplexEntity::rxInit();
    OdIdBlockReference::rxInit();
    OdIdViewArc::rxInit();
    OdIdViewCircle::rxInit();
    OdIdViewEllipse::rxInit();
    OdIdViewLine::rxInit();
    OdIdViewSpline::rxInit();
    OdIdObjectToNotify::rxInit();
    OdIdVersion::rxInit();
  }

  // A class not registered raises 254 and stops the removal there.
  void uninitApplication() override
  {
    OdIdObjectToNotify::rxUninit();
    OdIdVersion::rxUninit();
    OdIdComplexEntity::rxUninit();
    OdIdBlockReference::rxUninit();
    OdIdViewArc::rxUninit();
    OdIdViewCircle::rxUninit();
    OdIdViewEllipse::rxUninit();
    OdIdViewLine::rxUninit();
    OdIdViewSpline::rxUninit();
  }
};
}  // namespace

OdRxModule* odIdViewObjModuleEntry(const OdString& moduleName)
{
  return OdRxStaticModule<TD_IdViewObjModule>::createModule(moduleName);
}
