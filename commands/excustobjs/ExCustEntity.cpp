// ExCustEntity: run-time class, drawing and filing.
#include "commands/excustobjs/ExCustEntity.h"

#include <cwchar>
#include <string>
#include "commands/excustobjs/ExCustObjsClasses.h"
#include "database/blocks/OdDbAttribute.h"
#include "database/blocks/OdDbBlockReference.h"
#include "database/blocks/OdDbObjectIterator.h"
#include "database/classes/OdDbClassMacros.h"
#include "database/entities/OdDbCircleImpl.h"
#include "database/filing/OdDbDwgFiler.h"
#include "database/filing/OdDbDxfFiler.h"
#include "database/hatches/OdDbHatch.h"
#include "geometry/OdGeCircArc2d.h"
#include "graphics/gi/OdGiPathNode.h"
#include "graphics/gi/OdGiWorldDraw.h"
#include "graphics/gi/OdGiWorldGeometry.h"
#include "runtime/OdNumberText.h"

static OdRxObjectPtr exCustEntityPseudoConstructor()
{
  OdSmartPtr<ExCustEntity> made(new OdObjectWithImpl<ExCustEntity, OdDbCircleImpl>(), kOdRxObjAttach);
  // The circle's part is built after this class's constructor ran.
  made->setRadius(1.0);
  return OdRxObjectPtr(made.detach(), kOdRxObjAttach);
}

ODDB_DEFINE_CLASS(ExCustEntity, OdDbCircle, u"ExCustEntity", exCustEntityPseudoConstructor, kExCustDwgVersion, 0,
                  kExCustEntityProxyFlags, u"EXCUSTENTITY", kExCustObjsAppName)

OdSmartPtr<ExCustEntity> ExCustEntity::createObject()
{
  return exCustCreate<ExCustEntity>();
}

ExCustEntity::ExCustEntity(OdDbObjectImpl* impl) : OdDbCircle(impl) {}
ExCustEntity::~ExCustEntity() = default;

OdInt16 ExCustEntity::count() const
{
  assertReadEnabled();
  return m_count;
}
void ExCustEntity::setCount(OdInt16 count)
{
  assertWriteEnabled();
  m_count = count;
}

// A base-10 integer as the C library reads one: leading blanks skipped, up to the first
// character that is no digit, 0 when there is none.
static long decimalOf(const OdString& text)
{
  std::wstring wide;
  for (int i = 0; i < text.getLength(); ++i) wide.push_back(wchar_t(text.getAt(i)));
  return std::wcstol(wide.c_str(), nullptr, 10);
}

bool ExCustEntity::subWorldDraw(OdGiWorldDraw* worldDraw) const
{
  assertReadEnabled();
  const OdGePoint3d centre = center();
  const OdGeVector3d axis = normal();
  const double storedRadius = radius();
  double drawnRadius = storedRadius;
  long drawnCount = m_count;
  // The first block reference up the drawing path may override radius and count.
  for (const OdGiPathNode* node = worldDraw->geometry().currentGiPath(); node; node = node->parent()) {
    OdDbObjectPtr drawable = OdDbObjectId(node->persistentDrawableId()).openObject();
    OdDbBlockReferencePtr reference = OdDbBlockReference::castFrom(drawable.get());
    if (reference.isNull()) continue;
    for (OdDbObjectIteratorPtr it = reference->attributeIterator(); !it->done(); it->step()) {
      OdDbObjectPtr object = it->objectId().openObjectOrThrow();
      OdDbAttributePtr attribute = OdDbAttribute::castFrom(object.get());
      if (attribute.isNull()) throw OdError_NotThatKindOfClass(object->isA(), OdDbAttribute::desc());
      const OdString tag = attribute->tag();
      if (tag == OdString(u"RADIUS")) drawnRadius = odStringToDouble(attribute->textString().c_str());
      if (tag == OdString(u"COUNT")) drawnCount = decimalOf(attribute->textString());
      // No more circles than the entity's own 16-bit count can ask for.
      if (drawnCount > 0x7FFF) drawnCount = 0x7FFF;
    }
    break;
  }

  OdDbHatchPtr hatch = OdDbHatch::createObject();
  hatch->setPattern(OdDbHatch::kPreDefined, OdString(u"SOLID"));
  hatch->setHatchStyle(OdDbHatch::HatchStyle(0));
  hatch->setPropertiesFrom(this, true);
  hatch->setAssociative(false);
  hatch->setNormal(axis);
  hatch->setElevation(centre.z);
  auto ring = [&](const OdGePoint3d& at) {
    worldDraw->geometry().circle(at, drawnRadius, axis);
    OdArray<OdGeCurve2d*> edges;
    edges.append(new OdGeCircArc2d(OdGePoint2d(at.x, at.y), drawnRadius));
    if (hatch->appendLoop(0, edges) != eOk) delete edges[0];
  };
  if (drawnCount > 1) {
    // The ring's circles stand at the stored radius from the centre, whatever radius they have.
    OdGeVector3d offset(storedRadius, 0, 0);
    const double step = 6.283185307179586476925286766559 / double(drawnCount);
    for (long k = 0; k < drawnCount; ++k) {
      const OdGePoint3d at = centre + offset;
      offset.rotateBy(step, axis);
      ring(at);
    }
  } else {
    ring(centre);
  }
  hatch->worldDraw(worldDraw);
  return true;
}

// ---- filing ---------------------------------------------------------------------------------

OdResult ExCustEntity::readDwgFields(OdDbDwgFiler* filer)
{
  assertWriteEnabled(false, false);
  const OdResult result = OdDbCircle::readDwgFields(filer);
  if (result != eOk) return result;
  if (filer->readInt16() > kVersion) return eMakeMeProxy;
  m_count = filer->readInt16();
  return eOk;
}
void ExCustEntity::writeDwgFields(OdDbDwgFiler* filer) const
{
  assertReadEnabled();
  OdDbCircle::writeDwgFields(filer);
  filer->writeInt16(kVersion);
  filer->writeInt16(m_count);
}

OdResult ExCustEntity::readDxfFields(OdDbDxfFiler* filer)
{
  assertWriteEnabled(false, false);
  const OdResult result = OdDbCircle::readDxfFields(filer);
  if (result != eOk) return result;
  if (!filer->atSubclass(OdString(u"ExCustEntity"))) return eBadDxfSequence;
  while (!filer->atEndOfObjectData()) {
    switch (filer->nextCode()) {
      case 70:
        if (filer->readInt16() > kVersion) return eMakeMeProxy;
        break;
      case 71: m_count = filer->readInt16(); break;
      default: break;  // a group read and not kept
    }
  }
  return eOk;
}
void ExCustEntity::writeDxfFields(OdDbDxfFiler* filer) const
{
  assertReadEnabled();
  OdDbCircle::writeDxfFields(filer);
  filer->writeSubclassMarker(OdString(u"ExCustEntity"));
  filer->writeInt16(70, kVersion);
  filer->writeInt16(71, m_count);
}
