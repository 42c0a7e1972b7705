// ExProtocolExtension: the entity dumpers attached to their classes for one conversion.
#include "frontend/info/ExProtocolExtension.h"

#include "database/blocks/OdDbBlockReference.h"
#include "database/dimensions/OdDb2LineAngularDimension.h"
#include "database/dimensions/OdDb3PointAngularDimension.h"
#include "database/dimensions/OdDbAlignedDimension.h"
#include "database/dimensions/OdDbArcDimension.h"
#include "database/dimensions/OdDbDiametricDimension.h"
#include "database/dimensions/OdDbFcf.h"
#include "database/dimensions/OdDbLeader.h"
#include "database/dimensions/OdDbOrdinateDimension.h"
#include "database/dimensions/OdDbRadialDimension.h"
#include "database/dimensions/OdDbRotatedDimension.h"
#include "database/entities/OdDb2dPolyline.h"
#include "database/entities/OdDb3dPolyline.h"
#include "database/entities/OdDbArc.h"
#include "database/entities/OdDbArcAlignedText.h"
#include "database/entities/OdDbCircle.h"
#include "database/entities/OdDbEllipse.h"
#include "database/entities/OdDbFace.h"
#include "database/entities/OdDbLine.h"
#include "database/entities/OdDbMInsertBlock.h"
#include "database/entities/OdDbMline.h"
#include "database/entities/ole/OdDbOle2Frame.h"
#include "database/entities/raster/OdDbRasterImage.h"
#include "database/entities/raster/OdDbWipeout.h"
#include "database/entities/OdDbPoint.h"
#include "database/entities/OdDbPolyFaceMesh.h"
#include "database/entities/OdDbPolygonMesh.h"
#include "database/entities/OdDbPolyline.h"
#include "database/entities/OdDbRay.h"
#include "database/entities/OdDbShape.h"
#include "database/entities/OdDbSolid.h"
#include "database/entities/OdDbSpline.h"
#include "database/entities/OdDbTrace.h"
#include "database/entities/OdDbXline.h"
#include "database/hatches/OdDbHatch.h"
#include "database/layouts/OdDbViewport.h"
#include "database/modeler/OdDb3dSolid.h"
#include "database/modeler/OdDbBody.h"
#include "database/modeler/OdDbRegion.h"
#include "database/objects/OdDbProxyObject.h"
#include "database/proxy/OdDbProxyEntity.h"
#include "database/tables/OdDbTable.h"
#include "database/text/OdDbMText.h"
#include "database/text/OdDbText.h"
#include "frontend/info/EntityDumpers.h"
#include "runtime/OdError.h"
#include "runtime/OdRxClass.h"
#include "runtime/OdStaticRxObject.h"

// Attaches one set of dumper objects to the entity classes under the OdDbEntity_Dumper protocol
// class, so that the dumper for an entity can be found through its class. The rows of
// EntityDumpers.def are expanded three times, for the members of the set, the attaching and the
// detaching, so the three cannot drift apart. The classes are handed plain addresses into the set,
// which therefore has to outlive the attachments. initialize registers the protocol class first,
// and uninitialize goes backwards: detach, unregister, delete.
struct ExProtocolExtension::DumperSet
{
#define INFO_DUMPER_BASE(Entity, Dumper) OdStaticRxObject<Dumper> m_##Dumper;
// A shared row adds no member, because another row already makes the object under the same dumper
// name; a second one would be a duplicate member.
#define INFO_DUMPER_SHARED(Entity, Dumper)
#define INFO_DUMPER(Entity, Dumper) OdStaticRxObject<Dumper> m_##Dumper;
#include "frontend/info/EntityDumpers.def"
#undef INFO_DUMPER
#undef INFO_DUMPER_SHARED
#undef INFO_DUMPER_BASE
};

ExProtocolExtension::~ExProtocolExtension()
{
  // Null covers an extension that was never initialised as well as one already uninitialised by
  // hand, so the class is not removed twice.
  if (!m_dumpers) return;
  // A destructor must not raise. When the class went first (254) the dumpers stay allocated:
  // classes may still hold them as extensions.
  try {
    uninitialize();
  } catch (const OdError&) {
  }
}

void ExProtocolExtension::initialize()
{
  // Comes before the allocation: when the class is registered already this raises and m_dumpers
  // keeps its former value. It also has to precede desc(), which supplies the key for attaching.
  OdDbEntity_Dumper::rxInit();
  m_dumpers = new DumperSet;
  OdRxClass* protocol = OdDbEntity_Dumper::desc();
#define INFO_DUMPER_BASE(Entity, Dumper) Entity::desc()->attachExtension(protocol, &m_dumpers->m_##Dumper);
// Attaches the member that another row made, so one dumper object serves several entity classes.
#define INFO_DUMPER_SHARED(Entity, Dumper) Entity::desc()->attachExtension(protocol, &m_dumpers->m_##Dumper);
#define INFO_DUMPER(Entity, Dumper) Entity::desc()->attachExtension(protocol, &m_dumpers->m_##Dumper);
#include "frontend/info/EntityDumpers.def"
#undef INFO_DUMPER
#undef INFO_DUMPER_SHARED
#undef INFO_DUMPER_BASE
}

void ExProtocolExtension::uninitialize()
{
  OdRxClass* protocol = OdDbEntity_Dumper::desc();
  // Without a registered class there is no key to detach by. The step is skipped and rxUninit
  // below reports the missing class.
  if (protocol) {
#define INFO_DUMPER_BASE(Entity, Dumper) Entity::desc()->detachExtension(protocol);
#define INFO_DUMPER_SHARED(Entity, Dumper) Entity::desc()->detachExtension(protocol);
#define INFO_DUMPER(Entity, Dumper) Entity::desc()->detachExtension(protocol);
#include "frontend/info/EntityDumpers.def"
#undef INFO_DUMPER
#undef INFO_DUMPER_SHARED
#undef INFO_DUMPER_BASE
  }
  OdDbEntity_Dumper::rxUninit();
  // Reached only when rxUninit did not raise, and after the detaching, so the classes no longer
  // point into the set when its memory goes.
  delete m_dumpers;
  m_dumpers = nullptr;
}
