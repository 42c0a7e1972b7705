// OdBrEntity: null tests, equality and the owning model.
#include "modeler/brep/OdBrEntity.h"
#include "modeler/acis/OdIBrEntity.h"
#include "modeler/acis/OdIBrFile.h"
#include "modeler/brep/OdBrBrep.h"
#include "modeler/brep/OdBrErrorStatus.h"
#include "modeler/brep/OdBrException.h"

OdBrEntity::~OdBrEntity() = default;

bool OdBrEntity::isNull() const
{
  return !m_pImp || m_pImp->isEmpty();
}

bool OdBrEntity::isEqualTo(const OdBrEntity* other) const
{
  const OdIBrEntity* theirs = other ? other->m_pImp : nullptr;
  if (!m_pImp || !theirs) return m_pImp == theirs;
  return m_pImp->isSame(theirs);
}

bool OdBrEntity::getBrep(OdBrBrep& brep) const
{
  if (!m_pImp) return false;
  brep.attachModel(m_pImp->owningBrFile());
  return true;
}

OdIBrEntity* OdBrEntity::checked() const
{
  if (!m_pImp) odBrThrow(odbrUninitialisedObject);
  return m_pImp;
}
