// The round-trip record of an inverted clip, and the spatial filter's save and load steps
// that use it.
#include "database/entities/clip/OdDbInvertedClip.h"
#include <utility>
#include "database/core/database/OdDbDatabaseAccess.h"
#include "database/entities/clip/OdDbSpatialFilter.h"
#include "database/entities/clip/OdDbSpatialFilterImpl.h"
#include "database/objects/OdDbXrecord.h"
#include "database/filing/OdResBuf.h"
#include "database/objects/OdDbDictionary.h"
#include "database/objects/OdDbDictionaryImpl.h"
#include "geometry/OdGePoint3d.h"
#include "runtime/OdError_NotThatKindOfClass.h"

namespace
{
const OdChar kRoundTripKey[] = u"ACAD_XREC_ROUNDTRIP";
const OdChar kTrueMarker[] = u"ACAD_INVERTEDCLIP_ROUNDTRIP";
const OdChar kCompareMarker[] = u"ACAD_INVERTEDCLIP_ROUNDTRIP_COMPARE";

bool isMarker(const OdResBuf* rb, const OdChar* text)
{
  return rb && rb->restype() == 102 && rb->getString() == OdString(text);
}

// The 10 groups from rb on, as 2D points; rb is left at the first other item.
OdGePoint2dArray pointsFrom(OdResBufPtr& rb)
{
  OdGePoint2dArray points;
  for (; !rb.isNull() && rb->restype() == 10; rb = rb->next()) {
    const OdGePoint3d p = rb->getPoint3d();
    points.append(OdGePoint2d(p.x, p.y));
  }
  return points;
}

bool samePoints(const OdGePoint2dArray& a, const OdGePoint2dArray& b)
{
  if (a.size() != b.size()) return false;
  for (OdUInt32 i = 0; i < a.size(); ++i)
    if (!a[i].isEqualTo(b[i])) return false;
  return true;
}

void append(OdResBufPtr& first, OdResBufPtr& last, const OdResBufPtr& rb)
{
  if (last.isNull()) first = rb;
  else last->setNext(rb.get());
  last = rb;
}
}  // namespace

bool odDbWriteInvertedClipRoundTrip(OdDbObject* object, const OdGePoint2dArray& boundary,
                                    const OdGePoint2dArray& keyhole)
{
  if (boundary.size() < 2 || keyhole.size() < 3) return false;
  OdDbDictionaryPtr extension = odDbExtensionDictionaryFor(object, true);
  if (extension.isNull()) return false;
  OdDbObjectPtr found = extension->openAt(kRoundTripKey, OdDbObject::kForWrite);
  OdDbXrecordPtr xrecord = OdDbXrecord::castFrom(found.get());
  if (xrecord.isNull()) {
    xrecord = OdDbXrecord::createObject();
    extension->setAt(kRoundTripKey, xrecord.get());
  }
  xrecord->setMergeStyle(1);
  OdResBufPtr first, last;
  for (const auto& part : {std::make_pair(kTrueMarker, &boundary), std::make_pair(kCompareMarker, &keyhole)}) {
    OdResBufPtr marker = OdResBuf::newRb(102);
    marker->setString(OdString(part.first));
    append(first, last, marker);
    for (const OdGePoint2d& p : *part.second) {
      OdResBufPtr point = OdResBuf::newRb(10);
      point->setPoint3d(OdGePoint3d(p.x, p.y, 0.0));
      append(first, last, point);
    }
  }
  xrecord->setFromRbChain(first.get(), nullptr);
  return true;
}

bool odDbReadInvertedClipRoundTrip(OdDbObject* object, const OdGePoint2dArray& reference, int mode,
                                   OdGePoint2dArray& out)
{
  if (object->extensionDictionary().isNull()) return false;
  OdDbObjectPtr opened = object->extensionDictionary().openObject(OdDbObject::kForWrite);
  OdDbDictionaryPtr extension = OdDbDictionary::castFrom(opened.get());
  if (extension.isNull()) {
    if (opened.isNull()) return false;
    throw OdError_NotThatKindOfClass(opened->isA(), OdDbDictionary::desc());
  }
  OdDbXrecordPtr xrecord = OdDbXrecord::castFrom(extension->openAt(kRoundTripKey, OdDbObject::kForWrite).get());
  if (xrecord.isNull()) return false;
  bool ok = false;
  OdResBufPtr rb = xrecord->rbChain();
  if (isMarker(rb.get(), kTrueMarker)) {
    rb = rb->next();
    const OdGePoint2dArray truePoints = pointsFrom(rb);
    ok = mode != 0 || samePoints(truePoints, reference);
    if (mode != 0)
      for (const OdGePoint2d& p : truePoints) out.append(p);
    if (ok && isMarker(rb.get(), kCompareMarker)) {
      rb = rb->next();
      const OdGePoint2dArray compare = pointsFrom(rb);
      if (mode == 0)
        for (const OdGePoint2d& p : compare) out.append(p);
      else ok = samePoints(compare, reference);
    }
  }
  ok = ok && !out.isEmpty();
  xrecord->erase();
  extension->remove(kRoundTripKey);
  xrecord.release();
  extension.release();
  opened.release();
  object->releaseExtensionDictionary();
  return ok;
}

// ---- the spatial filter's save and load steps ---------------------------------------------------

const OdGePoint2dArray& OdDbSpatialFilterImpl::invertedBoundary() const
{
  return m_invertedBoundary.isEmpty() ? m_Points : m_invertedBoundary;
}

void OdDbSpatialFilterImpl::prepareForSave(OdDbObject* object, int saveType, int version)
{
  OdDbFilterImpl::prepareForSave(object, saveType, version);
  if (version <= 16 || !m_inverted || m_invertedBoundary.isEmpty()) return;
  if (!OdDbAccess::saveRoundTrip(m_pDatabase)) return;
  const OdGePoint2dArray keyhole = m_invertedBoundary;
  if (!odDbWriteInvertedClipRoundTrip(object, m_Points, keyhole)) return;
  object->assertWriteEnabled();
  m_Points = keyhole;
}

void OdDbSpatialFilterImpl::completeLoad(OdDbObject* object, int loadType, int version)
{
  OdDbFilterImpl::completeLoad(object, loadType, version);
  OdGePoint2dArray trueBoundary;
  if (!odDbReadInvertedClipRoundTrip(object, m_Points, 1, trueBoundary)) return;
  m_inverted = true;
  m_invertedBoundary = m_Points;
  m_Points = trueBoundary;
}
