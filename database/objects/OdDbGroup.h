// OdDbGroup: a named, ordered set of entities. Its name is its key in the owner dictionary
// (as a rule "ACAD_GROUP" of the named-objects dictionary); members carry the group among
// their persistent reactors.
#pragma once
#include "database/objects/OdDbObject.h"

class OdDbGroup : public OdDbObject
{
public:
  KIT_RX_DECLARE(OdDbGroup);

  OdString description() const;
  void setDescription(const OdString& description);
  bool isSelectable() const;
  void setSelectable(bool selectable);
  bool isAnonymous() const;
  // The group's key in its owner dictionary; "*A" without an owner or an entry there. An
  // owner that is not a dictionary raises OdError_NotThatKindOfClass.
  OdString name() const;
  // Makes the group anonymous: its entry takes a "*A" key the dictionary numbers.
  void setAnonymous();

  // The members that are neither null nor erased.
  OdUInt32 numEntities() const;
  // The live members in group order; ids is cleared first. Returns their count.
  OdUInt32 allEntityIds(OdArray<OdDbObjectId>& ids) const;
  // Adds the id at the end (eEntityAlreadyInGroup when listed, live or not) and, when the
  // group is in a database, adds the group to the member's persistent reactors.
  void append(const OdDbObjectId& id);

  // The common object fields, the description, the two flags and the members.
  OdResult readDwgFields(OdDbDwgFiler* filer) override;
  void writeDwgFields(OdDbDwgFiler* filer) const override;
  OdResult readDxfFields(OdDbDxfFiler* filer) override;
  void writeDxfFields(OdDbDxfFiler* filer) const override;

protected:
  // Keeps the address of the implementation (not constructed yet when joined).
  explicit OdDbGroup(OdDbObjectImpl* impl);
  ~OdDbGroup() override;
  template <class, class>
  friend class OdObjectWithImpl;
};
typedef OdSmartPtr<OdDbGroup> OdDbGroupPtr;
