// OdDbImage: run-time class of the picture entities' base.
#include "database/entities/raster/OdDbImage.h"
#include "database/classes/OdDbClassMacros.h"
#include "database/core/database/OdDbDatabaseAccess.h"
#include "database/core/host/OdDbReleaseCodes.h"
#include "database/entities/clip/OdDbInvertedClip.h"
#include "database/entities/raster/OdDbRasterImageImpl.h"
#include "database/objects/OdDbStub.h"
#include "database/objects/OdDbSaveLosses.h"

ODDB_DEFINE_ABSTRACT_CLASS(OdDbImage)

OdDbImage::OdDbImage(OdDbObjectImpl* impl) : OdDbEntity(impl) {}
OdDbImage::~OdDbImage() = default;

// R12 and older hold no pictures: the entity goes before such a save, and the save says so.
void OdDbImageImpl::prepareForSave(OdDbObject* object, int saveType, int version)
{
  if (version <= kDbRelease12) {
    // Counted under its kind, so that the save names it.
    odDbNoteSaveLoss(object);
    if (!object->isWriteEnabled()) object->upgradeOpen();
    object->erase();
    return;
  }
  OdDbEntityImpl::prepareForSave(object, saveType, version);
}

// ---- the round trip of an inverted clip ------------------------------------------------------

void OdDbRasterImageImpl::prepareForSave(OdDbObject* object, int saveType, int version)
{
  OdDbImageImpl::prepareForSave(object, saveType, version);
  if (version < kDbRelease13Early || version > kDbRelease2007 || !m_clipInverted || object->isErased()) return;
  if (!OdDbAccess::saveRoundTrip(database())) return;
  OdArray<OdGePoint2d> outline;
  buildInvertedClipOutline(outline);
  if (outline.size() < 2) return;
  // The true boundary as it stands, a rectangle as its closed five points.
  OdArray<OdGePoint2d> boundary = m_clip;
  if (boundary.size() == 2) {
    const OdGePoint2d a = m_clip[0], b = m_clip[1];
    boundary.clear();
    for (const OdGePoint2d& p : {a, OdGePoint2d(a.x, b.y), b, OdGePoint2d(b.x, a.y), a}) boundary.append(p);
  }
  if (!odDbWriteInvertedClipRoundTrip(object, boundary, outline)) return;
  object->assertWriteEnabled();
  m_clip = outline;
  m_clipping = true;
  m_clipInverted = false;
}

void OdDbRasterImageImpl::completeLoad(OdDbObject* object, int loadType, int version)
{
  OdDbImageImpl::completeLoad(object, loadType, version);
  // The image owns its definition's reactor: one read without its owner (a file may name
  // none) is given the image again.
  if (!m_reactorId.isNull() && !m_reactorId.isErased() && !m_id.isNull() && m_reactorId.stub()->ownerId() != m_id) {
    OdDbObjectPtr reactor = m_reactorId.openObject(OdDbObject::kForWrite);
    if (!reactor.isNull() && reactor->ownerId().isNull()) reactor->setOwnerId(m_id);
  }
  OdArray<OdGePoint2d> trueBoundary;
  if (!odDbReadInvertedClipRoundTrip(object, m_clip, 1, trueBoundary)) return;
  m_clip = trueBoundary;
  m_clipInverted = true;
}

void OdDbWipeoutImpl::prepareForSave(OdDbObject* object, int saveType, int version)
{
  OdDbImageImpl::prepareForSave(object, saveType, version);
}
