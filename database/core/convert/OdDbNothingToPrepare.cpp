// The entities that a save's preparation would open, record and close for nothing: told from
// their data at rest, by their class.
#include "database/core/convert/OdDbNothingToPrepare.h"
#include "database/blocks/OdDbBlockReference.h"
#include "database/blocks/OdDbBlockReferenceImpl.h"
#include "database/core/convert/OdDbConversionMeter.h"
#include "database/core/host/OdDbReleaseCodes.h"
#include "database/entities/OdDbArc.h"
#include "database/entities/OdDbCircle.h"
#include "database/entities/OdDbEntityImpl.h"
#include "database/entities/OdDbLine.h"
#include "database/entities/OdDbPolyline.h"
#include "database/entities/OdDbPolylineImpl.h"
#include "database/objects/OdDbObjectExtras.h"
#include "database/objects/OdDbObjectId.h"
#include "database/objects/OdDbStub.h"
#include "database/text/OdDbText.h"
#include "runtime/OdRxClass.h"
#include "runtime/color/OdCmColorValue.h"
#include "runtime/overrule/OdRxOverrule.h"

namespace
{
// Of the rarely used fields, none that the preparation or the open and close around it would
// use or tell: no reactors (the close tells them), held dictionary, graphics node, database of
// its own, visual style, colour object, material mapper or context data (the held material
// counts only with a material kind, below).
bool restingExtrasOnly(const OdDbObjectExtras* extras)
{
  if (!extras) return true;
  if (extras->m_pHeldDictionary || !extras->m_transientReactors.isEmpty() || !extras->m_persistentReactors.isEmpty() ||
      extras->m_pGsNode || extras->m_databaseGiven || extras->m_pMaterialMapper || extras->m_pContextDataManager)
    return false;
  for (const OdDbObjectId& id : extras->m_visualStyleIds)
    if (!id.isNull()) return false;
  return extras->m_colorId.isNull();
}

// The entity part of the preparation (OdDbEntityImpl::prepareForSave) changes nothing: no
// extended data (an annotative mark among it) or extension dictionary, no link pair, only
// resting rarely used fields, and none of the properties that the release keeps in round-trip
// data is set. Its classes file nothing in place of the entity (their decomposeForSave is the
// base's).
bool entityPartChangesNothing(const OdDbEntityImpl& entity, int version)
{
  if (entity.m_pXData || !entity.m_extensionDictionary.isNull() || entity.hasLinks() ||
      !restingExtrasOnly(entity.extrasIfAny()))
    return false;
  if (version <= kDbRelease14 && entity.m_lineWeight != -1) return false;
  if (version <= kDbRelease2000 && OdCmColorValue::colorMethod(entity.m_color) == 0xC2) return false;
  if (version <= kDbRelease2004 && (entity.materialKind() != 0 || entity.shadowFlags() != 0)) return false;
  return true;
}

// The classes answered here (each by itself: a class derived from one has steps of its own).
bool isNamedClass(const OdRxClass* cls)
{
  return cls && (cls == OdDbLine::desc() || cls == OdDbCircle::desc() || cls == OdDbArc::desc() || cls == OdDbText::desc() ||
                 cls == OdDbPolyline::desc() || cls == OdDbBlockReference::desc());
}

// The class's own steps change nothing either (the class is one of isNamedClass).
bool ownStepsChangeNothing(const OdRxClass* cls, const OdDbEntityImpl& entity, int version)
{
  // R13 holds no light-weight polyline; the releases up to 2007 keep vertex identifiers in a
  // round-trip record.
  if (cls == OdDbPolyline::desc())
    return version > kDbRelease13 && (version > kDbRelease2007 || static_cast<const OdDbPolylineImpl&>(entity).m_vertexIdentifiers.isEmpty());
  // A reference prepares its attributes and its clip (which sits in its extension dictionary).
  if (cls == OdDbBlockReference::desc()) return !static_cast<const OdDbBlockReferenceImpl&>(entity).attributes();
  // The others' preparation is the entity part alone.
  return true;
}
}  // namespace

bool odDbSkipEmptySavePreparation(const OdDbObjectId& id, int saveType, int version)
{
  (void)saveType;
  if (version <= kDbRelease12 || id.isNull() || OdRxOverrule::anyInstalled(OdRxOverrule::kObject)) return false;
  OdDbStub* stub = id.stub();
  // An object still to be loaded, or behind another stub, is opened as before.
  if (stub->flagsSet(kOdDbStubErasedMask | kOdDbStubNotLoaded1 | kOdDbStubNotLoaded2 | kOdDbStubRedirected)) return false;
  const OdRxObject* object = stub->object();
  const OdRxClass* cls = object ? object->isA() : nullptr;
  if (!isNamedClass(cls)) return false;
  const OdDbEntityImpl* impl = static_cast<const OdDbEntityImpl*>(OdDbObjectImpl::getImpl(static_cast<const OdDbEntity*>(object)));
  if (!impl || impl->m_id.stub() != stub || impl->openMode() != -1) return false;
  if (!ownStepsChangeNothing(cls, *impl, version) || !entityPartChangesNothing(*impl, version)) return false;
  // What the base preparation does once per save.
  if (!stub->flagsSet(kOdDbStubPreparedForSave)) {
    stub->setFlags(kOdDbStubPreparedForSave, true);
    odDbAdvanceConversionMeter(impl->database());
  }
  return true;
}
