// The entity part of an audit: plot style, colour, linetype scale, linetype, layer and
// material, each reported and, when the run fixes errors, repaired; and the check of normals
// that entity readers apply.
#include "database/core/database/OdDbDatabase.h"
#include "database/core/database/OdDbDatabaseAccess.h"
#include "database/entities/OdDbEntity.h"
#include "database/entities/OdDbEntityImpl.h"
#include "database/objects/OdDbDictionary.h"
#include "database/objects/OdDbObjectTexts.h"
#include "database/proxy/OdDbProxyEditGuard.h"
#include "database/symtab/OdDbLayerTableRecord.h"
#include "database/symtab/OdDbLinetypeTableRecord.h"
#include "runtime/OdError.h"
#include "runtime/OdRxClass.h"
#include "runtime/color/OdCmColorValue.h"

namespace
{
// An id passes only when it opens an object and that object is of the given class or one derived
// from it, so a layer reference that names a linetype record counts as bad.
bool opensAs(const OdDbObjectId& id, OdRxClass* cls)
{
  OdDbObjectPtr object = id.openObject(OdDbObject::kForRead);
  return !object.isNull() && object->isA()->isDerivedFrom(cls);
}

// Whether the id stands in the named-objects dictionary's entry of that name.
bool inNamedDictionary(OdDbDatabase* db, const OdDbObjectId& dictionaryId, const OdDbObjectId& id)
{
  // A dictionary id that opens no dictionary makes the test fail for the id asked about, so
  // auditEntity reports the reference instead of skipping it.
  OdDbDictionaryPtr dictionary = OdDbDictionary::castFrom(dictionaryId.openObject().get());
  return !dictionary.isNull() && dictionary->hasId(id);
}

OdDbObjectId materialDictionaryId(OdDbDatabase* db)
{
  OdDbDictionaryPtr root = OdDbDictionary::castFrom(db->getNamedObjectsDictionaryId().openObject().get());
  return root.isNull() ? OdDbObjectId() : root->getAt(OD_T("ACAD_MATERIAL"));
}
}  // namespace

// Each check reports through the lambda below, which also counts it, and repairs the field only
// when the run fixes errors. The totals go to the audit once, at the end.
void OdDbEntityImpl::auditEntity(OdDbEntity* entity, OdDbAuditInfo* info)
{
  const bool fix = OdDbAccess::auditFixErrors(info);
  // A proxy's references that name nothing are repaired whatever its class allows.
  const OdDbProxyRepairScope repairs;
  OdDbDatabase* db = database();
  int errors = 0;
  auto report = [&](const OdString& value, const OdString& validation, const OdString& repair) {
    OdDbAccess::auditPrintError(info, entity, value, validation, repair);
    ++errors;
  };
  // Only type 3 refers to a style by its id, so other types have nothing to check here.
  if (m_plotStyleNameType == 3 && db) {
    OdDbObjectId id = m_plotStyleNameId;
    // A null id under type 3 is judged as the style the database keeps for type 2, and is an error
    // only when that style is bad too. Just the local copy changes: the member stays null.
    if (id.isNull()) id = OdDbAccess::plotStyleIdOfType(db, 2);
    const bool good = !id.openObject().isNull() && inNamedDictionary(db, db->getPlotStyleNameDictionaryId(true), id);
    if (!good) {
      report(odDbFormatMessage(ePlotStyleNameId, odDbObjectIdToStr(id).c_str()), odDbFormatMessage(eInvalid),
             odDbFormatMessage(eSetToByLayer));
      if (fix) {
        // Type and id are reset together, since the id has a meaning only under type 3.
        m_plotStyleNameType = 0;
        m_plotStyleNameId = OdDbObjectId();
      }
    }
  }
  if (OdCmColorValue::colorMethod(m_color) == 0xC3) {
    const int index = int(m_color & 0xFFFF);
    // Index 256 passes; 257 or 300 is reported and, when fixing, becomes 256.
    if (index > 256) {
      report(odDbFormatMessage(eColorIndex, index), odDbFormatMessage(eNot1To255ByBlockOrByLayer),
             odDbFormatMessage(eSetToByLayer547));
      // Printed straight to the audit and not through the lambda, so this second message does not
      // raise the error count.
      OdDbAccess::auditPrintError(info, entity, odDbFormatMessage(eColorValue), OdString(), OdString());
      if (fix) setColorIndex(256);
    }
  }
  // The negated comparison catches NaN along with zero and negative scales; a test for <= 0.0
  // would let NaN through.
  if (!(m_linetypeScale > 0.0)) {
    report(odDbFormatMessage(eMessage528, OD_T("LinetypeScale"), m_linetypeScale), odDbFormatMessage(eNotGt0),
           odDbFormatMessage(eSetTo, 1.0));
    if (fix) m_linetypeScale = 1.0;
  }
  if (db) {
    const OdDbObjectId linetype = linetypeId();
    if (!opensAs(linetype, OdDbLinetypeTableRecord::desc())) {
      report(odDbFormatMessage(eLineTypeId, odDbObjectIdToStr(linetype).c_str()), odDbFormatMessage(eInvalid),
             odDbFormatMessage(eSetToDefaultLineType, OD_T("ByLayer")));
      if (fix) entity->setLinetype(db->getLinetypeByLayerId(), true);
    }
    const OdDbObjectId layer = layerId();
    if (!opensAs(layer, OdDbLayerTableRecord::desc())) {
      report(odDbFormatMessage(eLayerId, odDbObjectIdToStr(layer).c_str()), odDbFormatMessage(eInvalid),
             odDbFormatMessage(eSetToDefaultLayer, OD_T("0")));
      if (fix) entity->setLayer(db->getLayerZeroId(), true, true);
    }
    // A null material is left alone. A held one has to open and also stand in the material
    // dictionary.
    if (const OdDbObjectId material = heldMaterialId(); !material.isNull()) {
      const bool good = !material.openObject().isNull() && inNamedDictionary(db, materialDictionaryId(db), material);
      if (!good) {
        report(odDbFormatMessage(eMaterialId, odDbObjectIdToStr(material).c_str()), odDbFormatMessage(eInvalid),
               odDbFormatMessage(eSetToByLayer549));
        if (fix) {
          setHeldMaterialId(db->getMaterialByLayerId());
          setMaterialKind(0);
        }
      }
    }
  }
  if (errors == 0) return;
  OdDbAccess::auditErrorsFound(info, errors);
  if (fix) {
    // Each branch that reports also repairs when fix is set, so the count of errors found serves
    // as the count fixed.
    OdDbAccess::auditErrorsFixed(info, errors);
    setModified(true);
  }
}

void OdDbEntity::audit(OdDbAuditInfo* info)
{
  OdDbObject::audit(info);
  OdDbEntityImpl::getImpl(this)->auditEntity(this, info);
}

// Returns the normal to use and changes no entity, so the caller has to take the result. (0, 0, 1)
// comes back as it is; (0, 0, 2) has squared length 4, is reported, and comes back divided by 2 as
// (0, 0, 1).
OdGeVector3d odDbCheckNormal(const OdGeVector3d& normal, OdDbAuditInfo* info, const OdDbObjectId& objectId)
{
  const double kTolerance = 9.999999999999998e-15;
  const double squared = normal.x * normal.x + normal.y * normal.y + normal.z * normal.z;
  // Testing the squared length spares unit normals the square root. NaN fails both comparisons and
  // so goes on to the repair.
  if (squared - 1.0 <= kTolerance && 1.0 - squared <= kTolerance) return normal;
  const double length = normal.length();
  // NaN components fail every comparison: such a normal is treated as of zero length.
  const bool zero = !(length >= kTolerance);
  const OdString value = odDbFormatMessage(eNormalDirection, normal.x, normal.y, normal.z);
  const OdString repair = odDbFormatMessage(zero ? eSetTo001 : eNormalized);
  OdDbObjectPtr object = objectId.openObject(OdDbObject::kForRead, true);
  OdDbDatabase* db = objectId.database();
  if (info) {
    OdDbAccess::auditErrorsFound(info, 1);
    // Counted as fixed without asking whether the run fixes errors, because the caller is handed
    // the repaired normal either way.
    OdDbAccess::auditErrorsFixed(info, 1);
    OdDbAccess::auditPrintError(info, object.get(), value, odDbFormatMessage(eInvalid), repair);
  } else {
    OdString text = odDbObjectToStr(object.get());
    text += OD_T(":\n");
    text += value;
    OdDbAccess::warning(db, text);
  }
  return zero ? OdGeVector3d::kZAxis : normal / length;
}
