// OdDbBlockBegin: the entity that opens the entity list of a block. It carries no data of its
// own: in DXF and DWG it is the face of its block table record (name, flags, base point,
// description, external-reference path), written from the record and, on input, used to find
// or make the record and fill it.
#pragma once
#include "database/entities/OdDbEntity.h"

class OdDbBlockBegin : public OdDbEntity
{
public:
  KIT_RX_DECLARE(OdDbBlockBegin);

  // The object's own DXF input: unlike other entities, a block begin is not given model
  // space as its owner first (its groups name the owner).
  OdResult readDxf(OdDbDxfFiler* filer) override;
  // A file filer adds the record's name (an anonymous name from a file goes to the record).
  OdResult readDwgFields(OdDbDwgFiler* filer) override;
  void writeDwgFields(OdDbDwgFiler* filer) const override;
  // "AcDbBlockBegin" with the record's name, flags, base point, path and description; input
  // finds the record of the name (made when missing) and fills it.
  OdResult readDxfFields(OdDbDxfFiler* filer) override;
  void writeDxfFields(OdDbDxfFiler* filer) const override;
  OdResult readDxfFieldsR12(OdDbDxfFiler* filer) override;
  void writeDxfFieldsR12(OdDbDxfFiler* filer) const override;
  // 35: a block begin has no extents.
  OdResult subGetGeomExtents(OdGeExtents3d& extents) const override;

protected:
  // Keeps the address of the implementation (not constructed yet when joined).
  explicit OdDbBlockBegin(OdDbObjectImpl* impl);
  ~OdDbBlockBegin() override;
  template <class, class>
  friend class OdObjectWithImpl;
};
typedef OdSmartPtr<OdDbBlockBegin> OdDbBlockBeginPtr;

class OdDbDatabase;
// The block record of the name in the drawing's block table: model and paper space under the
// names of any release, else the record whose name equals it without regard to case; null
// when there is none (or for an empty name).
OdDbObjectId odDbBlockRecordNamed(OdDbDatabase* database, const OdString& name);
