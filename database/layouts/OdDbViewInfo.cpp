// The UCS part shared by viewport entities, layouts and the view records.
#include "database/layouts/OdDbViewInfo.h"
#include "database/core/database/OdDbDatabase.h"
#include "database/objects/OdDbDictionary.h"
#include "database/symtab/OdDbUCSTableRecord.h"
#include "graphics/gi/OdGiViewportTraits.h"
#include "runtime/OdError.h"
#include "runtime/OdError_NotThatKindOfClass.h"

namespace
{
// Gives the graphics interfaces the bare stub they take, with the null id mapped to a null pointer
// that callers can test.
OdDbStub* stubOf(const OdDbObjectId& id) { return id.isNull() ? nullptr : id.stub(); }

// The entry of the drawing's named-objects dictionary, or null; nothing is made.
OdDbStub* namedEntry(OdDbDatabase* database, const OdChar* key)
{
  // Without a database there is no dictionary to search, and callers treat the null result like a
  // missing entry.
  if (!database) return nullptr;
  OdDbObjectPtr named = database->getNamedObjectsDictionaryId().openObject(OdDbObject::kForRead);
  OdDbDictionary* dictionary = dynamic_cast<OdDbDictionary*>(named.get());
  // The dynamic_cast gives null both for a dictionary that did not open and for an object of
  // another class, so both end here as no entry.
  return dictionary ? stubOf(dictionary->getAt(key)) : nullptr;
}
// The axes of an orthographic view from those of its base (Z = X x Y).
void orthographicUcsAxes(int type, OdGeVector3d& x, OdGeVector3d& y)
{
  // All three base axes are copied first because the cases overwrite x and y. From the world axes,
  // type 3 gives x = (1,0,0), y = (0,0,1) and so a Z of (0,-1,0); type 6 gives x = (0,1,0), y =
  // (0,0,1) and a Z of (1,0,0).
  const OdGeVector3d bx = x, by = y, bz = x.crossProduct(y);
  switch (type) {
  case 1: break;
  case 2: x = -bx; break;
  case 3: y = bz; break;
  case 4: x = -bx; y = bz; break;
  case 5: x = -by; y = bz; break;
  case 6: x = by; y = bz; break;
  default: throw OdError(eInvalidInput);
  }
}
}  // namespace

void odDbSetOrthographicUcs(OdUCSInfo& ucs, OdDbDatabase* db, bool modelSpace, int orthoType)
{
  if (!db) throw OdError(eNoDatabase);
  const OdDbObjectId baseId = modelSpace ? db->getUCSBASE() : db->getPUCSBASE();
  OdGePoint3d origin;
  OdGeVector3d x(1, 0, 0), y(0, 1, 0);
  OdDbObjectPtr object;
  // A base UCS that is null or does not open leads to the branch with the world axes and the
  // origin the drawing keeps for this type; one that opens supplies both origin and axes.
  if (!baseId.isNull() && baseId.openObjectResult(object, OdDbObject::kForRead) == eOk) {
    OdDbUCSTableRecordPtr base = OdDbUCSTableRecord::castFrom(object.get());
    if (base.isNull()) throw OdError_NotThatKindOfClass(object->isA(), OdDbUCSTableRecord::desc());
    origin = base->ucsBaseOrigin(orthoType);
    x = base->xAxis();
    y = base->yAxis();
  } else {
    // Checked before the type is narrowed to 16 bits for the origin lookup. With a base UCS,
    // orthographicUcsAxes refuses a wrong type instead, still before ucs is touched.
    if (orthoType < 1 || orthoType > 6) throw OdError(eInvalidInput);
    origin = modelSpace ? db->getUcsOriginForView(OdInt16(orthoType)) : db->getPaperUcsOriginForView(OdInt16(orthoType));
  }
  orthographicUcsAxes(orthoType, x, y);
  odDbSetUcsAxes(ucs, origin, x, y);
  // Type and base are stored last because odDbSetUcsAxes clears both.
  ucs.m_orthoUcsType = orthoType;
  ucs.m_baseUcsId = baseId;
}

void odDbSetViewportTraits(const OdViInfo& view, OdDbDatabase* database, OdGiDrawableTraits* traits,
                           OdDbStub* renderSettings)
{
  // A null traits pointer also fails the cast and ends the call.
  OdGiViewportTraits* viewport = dynamic_cast<OdGiViewportTraits*>(traits);
  if (!viewport) return;
  // Null ids are passed over, so the traits keep whatever style, sun or background they had.
  if (!view.m_visualStyleId.isNull()) viewport->setVisualStyle(view.m_visualStyleId.stub());
  if (!view.m_sunId.isNull()) viewport->setSun(view.m_sunId.stub());
  if (!view.m_backgroundId.isNull()) viewport->setBackground(view.m_backgroundId.stub());
  viewport->setDefaultLightingOn(view.m_defaultLightingOn);
  if (view.m_defaultLightingOn) viewport->setDefaultLightingType(view.m_defaultLightingType);
  viewport->setAmbientLightColor(OdCmEntityColor(view.m_ambientColor.color()));
  viewport->setBrightness(view.m_brightness);
  viewport->setContrast(view.m_contrast);
  if (OdDbStub* environment = namedEntry(database, OD_T("ACAD_RENDER_ENVIRONMENT")))
    viewport->setRenderEnvironment(environment);
  // The drawing's active settings are looked up only when the caller gave none; if neither exists,
  // the traits' render settings stay untouched.
  if (!renderSettings) renderSettings = namedEntry(database, OD_T("ACAD_RENDER_ACTIVE_SETTINGS"));
  if (renderSettings) viewport->setRenderSettings(renderSettings);
}

void odDbSetUcsAxes(OdUCSInfo& ucs, const OdGePoint3d& origin, const OdGeVector3d& xAxis, const OdGeVector3d& yAxis)
{
  // With zero tolerances even a very short axis is scaled to unit length: (0.001,0,0) becomes
  // (1,0,0).
  const OdGeTolerance zero = {0.0, 0.0};
  OdGeVector3d x = xAxis;
  OdGeVector3d y = yAxis;
  x.normalize(zero);
  y.normalize(zero);
  // The test runs on the local copies before the first assignment to ucs, which is what keeps ucs
  // whole when the axes are refused.
  if (!x.isPerpendicularTo(y)) throw OdError(eInvalidAxis);
  ucs.m_ucsOrigin = origin;
  ucs.m_ucsXAxis = x;
  ucs.m_ucsYAxis = y;
  // The new axes no longer come from a named or orthographic UCS. Callers that do have such a
  // source set these fields again after this call; the elevation is left alone.
  ucs.m_namedUcsId.setNull();
  ucs.m_baseUcsId.setNull();
  ucs.m_orthoUcsType = 0;
}
