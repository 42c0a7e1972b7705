// OdDbBlockReference drawing: the block's entities as nested drawables under the block
// transform, clipped by the reference's spatial filter, then the attributes; an external
// reference whose drawing is missing shows as a short text instead.
#include <cmath>
#include "database/blocks/OdDbAttributeImpl.h"
#include "database/blocks/OdDbBlockReference.h"
#include "database/blocks/OdDbBlockReferenceImpl.h"
#include "database/blocks/OdDbBlockTableRecord.h"
#include "database/blocks/OdDbObjectIterator.h"
#include "database/blocks/OdDbSequenceEndContainer.h"
#include "database/text/OdDbTextImpl.h"
#include "database/core/database/OdDbDatabase.h"
#include "database/core/database/OdDbDatabaseAccess.h"
#include "database/entities/OdDbAnnotativeData.h"
#include "database/entities/OdDbEntityDrawable.h"
#include "database/entities/clip/OdDbSpatialFilter.h"
#include "database/entities/clip/OdDbSpatialFilterImpl.h"
#include "database/objects/OdDbDictionary.h"
#include "database/objects/annotation/OdDbObjectContextData.h"
#include "database/symtab/OdDbTextStyleTableRecord.h"
#include "database/xref/OdDbXrefResolution.h"
#include "geometry/OdGeMatrix3d.h"
#include "graphics/gi/OdGiClipBoundary.h"
#include "graphics/gi/OdGiClipPushed.h"
#include "graphics/gi/OdGiContext.h"
#include "graphics/gi/OdGiTextStyle.h"
#include "graphics/gi/OdGiModelTransformPush.h"
#include "graphics/gi/OdGiViewport.h"
#include "runtime/OdError_NotThatKindOfClass.h"
#include "graphics/gi/OdGiViewportDraw.h"
#include "graphics/gi/OdGiWorldDraw.h"

namespace
{
// The text that stands for an external reference whose drawing is missing, in the drawing's
// current text style at that style's size.
void drawMissingXref(const OdDbBlockTableRecord* block, OdDbDatabase* database, OdGiGeometry& geometry)
{
  OdDbObjectId styleId = OdDbAccess::textStyleId(database);
  if (styleId.isNull()) styleId = database->getFirstTextStyleId();
  OdGiTextStyle style;
  if (!styleId.isNull()) odDbGetGiTextStyle(styleId, style);
  const OdString text = OdString(OD_T("Xref ")) + block->pathName();
  geometry.text(OdGePoint3d::kOrigin, OdGeVector3d::kZAxis, OdGeVector3d::kXAxis, text.c_str(), -1, false, &style);
}
// A block marked to match the layout's orientation turns about its Z axis in a paper-space
// viewport, so that its X axis runs level on the screen.
void orientToLayout(OdGiViewportDraw* draw, const OdDbBlockTableRecord* block, OdGeMatrix3d& xform)
{
  OdGiContext* context = draw->context();
  OdDbDatabase* database = context ? dynamic_cast<OdDbDatabase*>(context->database()) : nullptr;
  if (!database || database->getTILEMODE() || !odTextIsOrientedToLayout(block)) return;
  const OdGiViewport& view = draw->viewport();
  const OdGeMatrix3d modelToEye = view.getModelToEyeTransform();
  OdGeVector3d x = OdGeVector3d::kXAxis;
  x.transformBy(xform);
  x.transformBy(modelToEye);
  if (x.isParallelTo(OdGeVector3d::kZAxis)) return;
  const double angle = std::atan2(x.y, x.x);
  xform = view.getEyeToModelTransform() * OdGeMatrix3d::rotation(-angle, OdGeVector3d::kZAxis) * modelToEye * xform;
}
// The object as a dictionary; null for another class, or with strict the wrong-class error.
const OdDbDictionary* dictionaryOf(const OdDbObjectPtr& object, bool strict)
{
  const OdDbDictionary* dictionary = dynamic_cast<const OdDbDictionary*>(object.get());
  if (!dictionary && strict && !object.isNull())
    throw OdError_NotThatKindOfClass(object->isA(), OdDbDictionary::desc());
  return dictionary;
}
}  // namespace

OdDbObjectPtr OdDbBlockReferenceImpl::openClipEntry(OdDbObject::OpenMode mode, bool strict) const
{
  OdDbObjectPtr extension = m_extensionDictionary.openObject(OdDbObject::kForRead);
  const OdDbDictionary* dictionary = dictionaryOf(extension, strict);
  if (!dictionary) return OdDbObjectPtr();
  OdDbObjectPtr filters = dictionary->getAt(OdString(OD_T("ACAD_FILTER"))).openObject(OdDbObject::kForRead);
  const OdDbDictionary* filterDictionary = dictionaryOf(filters, strict);
  if (!filterDictionary) return OdDbObjectPtr();
  return filterDictionary->getAt(OdString(OD_T("SPATIAL"))).openObject(mode);
}

bool OdDbBlockReferenceImpl::clipBoundary(OdGiClipBoundary& boundary, bool plot, bool strict) const
{
  OdDbObjectPtr entry = openClipEntry(OdDbObject::kForRead, strict);
  if (entry.isNull()) return false;
  OdDbSpatialFilterPtr filter = OdDbSpatialFilter::castFrom(entry.get());
  if (filter.isNull()) throw OdError_NotThatKindOfClass(entry->isA(), OdDbSpatialFilter::desc());
  if (!filter->isClipEnabled()) return false;
  // The outside of an inverted clip is drawn through its keyhole boundary; when none can be
  // built nothing is clipped rather than the wrong side.
  if (filter->isInverted()) {
    const OdDbSpatialFilterImpl* clip = implOf(filter.get());
    clip->invertedBoundary(filter.get());
    if (clip->m_invertedBoundary.empty()) return false;
  }
  bool enabled = false;
  filter->fillClipBoundary(boundary, enabled, plot);
  // A boundary of a single point (from a damaged file) bounds nothing: the block is drawn
  // unclipped rather than the whole drawing failing.
  return boundary.m_Points.size() >= 2;
}

bool OdDbBlockReferenceImpl::drawnClipBoundary(const OdDbBlockReference* reference, OdGiClipBoundary& boundary,
                                               bool plot, bool strict) const
{
  return !reference->objectId().isNull() && clipBoundary(boundary, plot, strict);
}

bool OdDbBlockReferenceImpl::clipsBlock(const OdDbBlockTableRecord* block)
{
  const OdDbBlockTableRecord::XrefStatus status = block->xrefStatus();
  return status == OdDbBlockTableRecord::kXrfNotAnXref || status == OdDbBlockTableRecord::kXrfResolved;
}

bool OdDbBlockReferenceImpl::showsXrefStandIn(const OdDbBlockTableRecord* block)
{
  return block->xrefStatus() > OdDbBlockTableRecord::kXrfUnreferenced;
}

bool OdDbBlockReferenceImpl::pushClip(const OdDbBlockReference* reference, OdGiCommonDraw* draw) const
{
  OdGiClipBoundary boundary;
  if (!drawnClipBoundary(reference, boundary, draw->context()->plotGeneration(), false)) return false;
  draw->rawGeometry().pushClipBoundary(&boundary);
  return true;
}

void OdDbBlockReferenceImpl::drawBlock(const OdDbBlockReference* reference, OdGiCommonDraw* draw,
                                       OdGiWorldGeometry* world, bool viewport) const
{
  OdDbBlockTableRecordPtr block = openBlock(OdDbObject::kForRead);
  if (block.isNull()) return;
  OdGiGeometry& geometry = draw->rawGeometry();
  const OdGiRegenType regen = draw->regenType();

  // In a viewport an annotative reference shows the data of the viewport's annotation scale; a
  // plain one draws there as it does in the world.
  OdDbObjectContextDataPtr chosen;
  double ratio = 1.0;
  if (viewport && isAnnotative() && !odTextContextDataForDraw(draw, reference, chosen, ratio)) return;
  const OdDbBlkRefObjectContextDataPtr context = OdDbBlkRefObjectContextData::castFrom(chosen.get());
  // An external reference never loaded is loaded now: its drawing shows, or its stand-in.
  if (block->isFromExternalReference()) loadXrefForDrawing(block.get());

  OdGeMatrix3d xform = placedBlockTransform(context.get());
  if (viewport) orientToLayout(static_cast<OdGiViewportDraw*>(draw), block.get(), xform);
  OdGiModelTransformPush placed(geometry, xform, !xform.isEqualTo(OdGeMatrix3d::kIdentity));
  const OdGiClipPushed clipped(geometry, clipsBlock(block.get()) && pushClip(reference, draw));

  if (showsXrefStandIn(block.get())) {
    OdDbDatabase* database = reference->database();
    const bool shown = regen == kOdGiStandardDisplay || regen == kOdGiHideOrShadeCommand ||
                       regen == kOdGiRenderCommand || regen == kOdGiForExtents;
    if (shown && database) drawMissingXref(block.get(), database, geometry);
  } else {
    block->drawEntities(draw);
  }
  placed.pop();

  // Attributes are world geometry of their own; an explode leaves them to the caller.
  if (regen != kOdGiForExplode) drawAttributes(world, geometry, viewport);
}

OdGeMatrix3d OdDbBlockReferenceImpl::placedBlockTransform(const OdDbBlkRefObjectContextData* scaleData) const
{
  return drawnBlockTransform(scaleData && isAnnotative() ? scaleData : nullptr);
}

bool OdDbBlockReferenceImpl::drawsAlikeInViewports(const OdDbBlockReference* reference) const
{
  if (reference->isA() != OdDbBlockReference::desc() || !m_pHeldBlock.isNull()) return false;
  OdDbBlockTableRecordPtr block = openBlock(OdDbObject::kForRead);
  return !block.isNull() && !odDbIsAnnotativeByXData(block.get()) && !odTextIsOrientedToLayout(block.get()) &&
         !showsXrefStandIn(block.get());
}

void OdDbBlockReferenceImpl::drawAttributes(OdGiWorldGeometry* world, OdGiGeometry& geometry, bool viewport) const
{
  bool first = true;
  if (!m_pAttributes) return;
  for (OdDbObjectIteratorPtr it = m_pAttributes->newIterator(); !it->done(); it->step()) {
    OdDbEntityPtr entity = it->entity();
    if (entity.isNull()) continue;
    if (first && world) world->startAttributesSegment();
    first = false;
    OdDbAttributeImpl* attribute = dynamic_cast<OdDbAttributeImpl*>(OdDbObjectImpl::getImpl(entity.get()));
    // From a viewport draw the attribute's world draw stays empty and asks for its viewport draw.
    if (viewport && attribute) attribute->m_drawingSuppressed = true;
    OdDbEntityDrawable nested(entity.get());
    geometry.draw(&nested);
    if (viewport && attribute) attribute->m_drawingSuppressed = false;
  }
}

bool OdDbBlockReference::subWorldDraw(OdGiWorldDraw* worldDraw) const
{
  // On display an annotative reference is drawn per viewport, at the viewport's scale.
  if (worldDraw->regenType() < kOdGiForExplode && readImpl(this)->isAnnotative()) return false;
  readImpl(this)->drawBlock(this, worldDraw, &worldDraw->geometry(), false);
  return true;
}

void OdDbBlockReference::subViewportDraw(OdGiViewportDraw* viewportDraw) const
{
  readImpl(this)->drawBlock(this, viewportDraw, nullptr, true);
}
