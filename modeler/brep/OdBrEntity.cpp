// OdBrEntity: null tests, equality and the owning model.
#include "modeler/brep/OdBrEntity.h"
#include "modeler/acis/OdIBrEntity.h"
#include "modeler/acis/OdIBrFile.h"
#include "modeler/brep/OdBrBrep.h"
#include "modeler/brep/OdBrErrorStatus.h"
#include "modeler/brep/OdBrException.h"
#include "database/entities/OdDbSubentPath.h"

// Holds one borrowed entity pointer and a shared object-id path, and translates between them and a
// sub-entity path: getSubentPath asks the entity for its kind and number, and setSubentPath has
// the model look up the entity by the same pair. Some members report a null handle in their
// result, while those that go through checked() throw.
OdBrEntity::~OdBrEntity() = default;

bool OdBrEntity::isNull() const
{
  return !m_pImp || m_pImp->isEmpty();
}

bool OdBrEntity::isEqualTo(const OdBrEntity* other) const
{
  const OdIBrEntity* theirs = other ? other->m_pImp : nullptr;
  // One null handle against a non-null one gives false; isSame runs only with two entities.
  if (!m_pImp || !theirs) return m_pImp == theirs;
  return m_pImp->isSame(theirs);
}

bool OdBrEntity::getBrep(OdBrBrep& brep) const
{
  if (!m_pImp) return false;
  brep.attachModel(m_pImp->owningBrFile());
  return true;
}

bool OdBrEntity::queryStateB() const
{
  return checked()->secondFlagQuery();
}

OdIBrEntity* OdBrEntity::checked() const
{
  if (!m_pImp) odBrThrow(odbrUninitialisedObject);
  return m_pImp;
}

int OdBrEntity::getSubentPath(OdDbFullSubentPath& path) const
{
  if (!m_pImp || !m_path || m_path->isEmpty()) return odbrMissingTopology;
  int kind = 0;
  std::int32_t number = 0;
  if (m_pImp->subentityMarker(kind, number) != OdIBrEntity::kMarkerOk) return odbrInvalidInput;
  path = OdDbFullSubentPath(*m_path, OdDbSubentId(OdDb::SubentType(kind), number));
  return odbrOK;
}

int OdBrEntity::setSubentPath(const OdBrBrep& brep, const OdDbFullSubentPath& path)
{
  // Stored before the type is tested, so the new ids stay even when the call answers 1 or 7.
  m_path = std::make_shared<const OdArray<OdDbObjectId>>(path.objectIds());
  const int type = int(path.subentId().type());
  if (type == OdDb::kNullSubentType) {
    m_pImp = brep.modelEntity();
    return odbrOK;
  }
  if (type < OdDb::kFaceSubentType || type > OdDb::kVertexSubentType) return odbrInvalidInput;
  const auto* file = dynamic_cast<const OdIBrFile*>(brep.modelEntity());
  // A brep that holds no File also ends as a null handle and 7.
  m_pImp = file ? file->brEntityBySubNumber(type, path.subentId().index()) : nullptr;
  return m_pImp ? odbrOK : odbrSubentityNotFound;
}
