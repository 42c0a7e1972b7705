// OdDbEntity: the base of every graphical object of a drawing.
#pragma once
#include "database/objects/OdDbObject.h"

class OdDbEntity : public OdDbObject
{
public:
  KIT_RX_DECLARE(OdDbEntity);

  // A copy whose new owner keeps a list of entities (a block, a polyline) joins that list;
  // any other owner takes it as an object does.
  void appendToOwner(OdDbCloneIdPair& pair, OdDbObject* owner, OdDbIdMapping* mapping) override;
  // Whether the entity lies in one plane; the base answers false.
  virtual bool isPlanar() const;

protected:
  // Keeps the address of the implementation (not constructed yet when joined).
  explicit OdDbEntity(OdDbObjectImpl* impl);
  ~OdDbEntity() override;
  template <class, class>
  friend class OdObjectWithImpl;
};
typedef OdSmartPtr<OdDbEntity> OdDbEntityPtr;
