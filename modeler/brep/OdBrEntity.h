// OdBrEntity: the base of the B-rep handles. A handle points at one entity of a model that
// implements the B-rep query interfaces (OdIBr*) and forwards questions to it; it owns nothing,
// so the model must outlive it. A default handle is null.
#pragma once

class OdBrBrep;
class OdIBrEntity;

class OdBrEntity
{
public:
  OdBrEntity() = default;
  OdBrEntity(const OdBrEntity& other) = default;
  OdBrEntity& operator=(const OdBrEntity& other) = default;
  virtual ~OdBrEntity();

  // True when the handle holds no model entity or the entity says it is empty.
  bool isNull() const;
  // Two null handles are equal; otherwise the model entities decide (identity).
  bool isEqualTo(const OdBrEntity* other) const;
  // The model that owns the entity, into brep; false for a null handle.
  bool getBrep(OdBrBrep& brep) const;

  // The model entity (borrowed; null for a null handle).
  OdIBrEntity* modelEntity() const { return m_pImp; }
  // Points the handle at a model entity (null makes it null).
  void setModelEntity(OdIBrEntity* entity) { m_pImp = entity; }

protected:
  // The model entity; throws OdBrException (10) when there is none.
  OdIBrEntity* checked() const;

private:
  OdIBrEntity* m_pImp = nullptr;  // borrowed from the model
};
