// OdEntitySeqEndContainer: an entity list closed by a sequence end ("SEQEND"), the form
// polylines, meshes and block references embed. Property changes and release conversions
// reach the sequence end after the sub-entities; the sequence end is made when missing,
// filed after the list, and audited. Internal to database/.
#pragma once
#include "database/blocks/OdEntityContainer.h"

class OdDbSequenceEnd;
typedef OdSmartPtr<OdDbSequenceEnd> OdDbSequenceEndPtr;

class OdEntitySeqEndContainer : public OdEntityContainer
{
public:
  explicit OdEntitySeqEndContainer(OdUInt32 pageSize = 8) : OdEntityContainer(pageSize) {}

  void setSubentsColorIndex(OdUInt16 index) override;
  void setSubentsColor(const OdCmColor& color) override;
  void setSubentsTransparency(OdUInt32 transparency) override;
  // The sub-entities hand the defaults on; the sequence end does not.
  void setSubentsDatabaseDefaults(OdDbDatabase* database) override;
  void setSubentsColorId(const OdDbObjectId& colorId) override;
  void setSubentsLayer(const OdDbObjectId& layerId) override;
  void setSubentsLinetype(const OdDbObjectId& linetypeId) override;
  void setSubentsMaterial(const OdDbObjectId& materialId) override;
  void setSubentsVisualStyle(const OdDbObjectId& visualStyleId, int index) override;
  void setSubentsPlotStyleName(int kind, const OdDbObjectId& id) override;
  void setSubentsMaterialMapper(const OdGiMapperData* mapper) override;
  void setSubentsLinetypeScale(double scale) override;
  void setSubentsVisibility(int visibility) override;
  void setSubentsLineWeight(OdInt16 lineWeight) override;
  void copySubentsPropertiesFrom(const OdDbEntity* source) override;
  void restoreSubentsAfterLoad(int format, int version) override;
  void prepareSubentsForSave(int format, int version) override;

  // An owner that is resident and not erased and has no live sequence end gets a new one
  // with its properties, owned by it (eNotInitializedYet when the class is not registered).
  // True when one was made.
  virtual bool createSeqEnd();
  // The list's audit, then, when the owner needs one, a sequence end that cannot be opened
  // as one is reported ("Entry object SEQEND") and, when fixing, made anew (the owner is
  // opened for write by the caller when the audit fixes errors).
  virtual void auditContainer(OdDbAuditInfo* info, OdDbObject* owner);
  // Whether the owner needs a sequence end; true here.
  virtual bool needsSeqEnd() const { return true; }

  // The live entry after the id, the sequence end after the last one, null after the
  // sequence end and for an id the list does not hold.
  OdDbObjectId nextSubentityOrSeqEnd(const OdDbObjectId& id);
  // The list, then the sequence end (hard owner; null for copy filers).
  void dwgOut(DwgWriter& io) const;
  void dwgIn(DwgReader& io);
  // For file filers: each live sub-entity's DXF record, then the sequence end's.
  void dxfOut(OdDbDxfFiler* filer) const;
  // The sequence end opened in the mode; null for a null id or a failed open. An object of
  // another class raises the class-mismatch error.
  OdDbSequenceEndPtr openSeqEnd(OdDbObject::OpenMode mode) const;

  OdDbObjectId m_sequenceEndId;  // null until the list is ended
};
