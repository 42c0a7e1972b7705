// OdDbGroup: a named, ordered set of entities. Its name is its key in the owner dictionary
// (as a rule "ACAD_GROUP" of the named-objects dictionary); members carry the group among
// their persistent reactors.
#pragma once
#include "database/objects/OdDbObject.h"

class OdCmColor;
class OdDbEntity;
class OdDbGroupIterator;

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
  // Renames the group's entry in its owner dictionary (187 without an owner that opens;
  // OdError_NotThatKindOfClass for an owner that is no dictionary); an anonymous group keeps
  // its name when the new one starts with "*".
  void setName(const OdString& name);
  // Makes the group anonymous: its entry takes a "*A" key the dictionary numbers.
  void setAnonymous();

  // An iterator over the live members, valid while the group stays open and unchanged.
  OdSmartPtr<OdDbGroupIterator> newIterator() const;
  // The members that are neither null nor erased.
  OdUInt32 numEntities() const;
  // The live members in group order; ids is cleared first. Returns their count.
  OdUInt32 allEntityIds(OdArray<OdDbObjectId>& ids) const;
  // Whether the entity's id is listed (live or not); false for null.
  bool has(const OdDbEntity* entity) const;
  // The member index (counting live members) of the id; eThereIsNoEntityWithThisId when it is not listed.
  void getIndex(const OdDbObjectId& id, OdUInt32& index) const;

  // Member indexes count live members only; the live count names the end of the list and a
  // larger index raises eInvalidIndex. Adding an id already listed raises
  // eEntityAlreadyInGroup before anything changes; when the group is in a database each added
  // member gets the group among its persistent reactors and each removed one loses it.
  void append(const OdDbObjectId& id);
  void append(const OdArray<OdDbObjectId>& ids);
  void prepend(const OdDbObjectId& id);
  void prepend(const OdArray<OdDbObjectId>& ids);
  void insertAt(OdUInt32 index, const OdDbObjectId& id);
  void insertAt(OdUInt32 index, const OdArray<OdDbObjectId>& ids);
  // A removed member leaves a null entry. eInvalidInput for a null id; eThereIsNoEntityWithThisId for an id
  // that is not listed.
  void remove(const OdDbObjectId& id);
  // Removes the ids from the member index on; eInvalidInput when one of them is listed only
  // before it; nothing changes unless every id passes.
  void remove(OdUInt32 index, const OdArray<OdDbObjectId>& ids);
  void remove(const OdArray<OdDbObjectId>& ids);
  // eInvalidIndex at or past the live count.
  void removeAt(OdUInt32 index);
  // Puts the new id in the last entry of the old one (eEntityAlreadyInGroup when the new id
  // is listed, eThereIsNoEntityWithThisId when the old one is not).
  void replace(const OdDbObjectId& oldId, const OdDbObjectId& newId);
  // Moves the run of count members at from to start at to when the runs overlap, else
  // exchanges the two runs entry by entry.
  void transfer(OdUInt32 from, OdUInt32 to, OdUInt32 count);
  // Reverses every entry, null and erased ones included.
  void reverse();
  // Unlinks every member and empties the list.
  void clear();

  // One property given to every live member (and its sub-entities); a member that is not an
  // entity raises OdError_NotThatKindOfClass, the members before it keep the change. The
  // entities' results are ignored, except by setMaterial, which stops at the first failure and
  // returns it.
  void setColor(const OdCmColor& color);
  void setColorIndex(OdUInt16 index);
  void setLayer(const OdString& name);
  void setLayer(const OdDbObjectId& layerId);
  void setLinetype(const OdString& name);
  void setLinetype(const OdDbObjectId& linetypeId);
  void setLinetypeScale(double scale);
  void setVisibility(int visibility);
  void setLineweight(OdInt16 lineWeight);
  void setPlotStyleName(const OdString& name);
  OdResult setMaterial(const OdString& name);
  OdResult setMaterial(const OdDbObjectId& materialId);

  // Outside loads, undo and copies: a group erased in this open leaves its members' reactors,
  // a new or un-erased one joins them.
  void subClose() override;
  // A copy of a member is not a member: the group leaves the copy's reactors.
  void copied(const OdDbObject* object, const OdDbObject* newObject) override;
  // A cloned group goes into its new owner dictionary as a new anonymous group.
  void appendToOwner(OdDbCloneIdPair& pair, OdDbObject* owner, OdDbIdMapping* mapping) override;

  // The common object fields, the description, the two flags and the members.
  ODDB_DECLARE_FILING;

protected:
  // Keeps the address of the implementation (not constructed yet when joined).
  explicit OdDbGroup(OdDbObjectImpl* impl);
  ~OdDbGroup() override;
  template <class, class>
  friend class OdObjectWithImpl;
};
typedef OdSmartPtr<OdDbGroup> OdDbGroupPtr;

// Walks the live members of a group.
class OdDbGroupIterator : public OdRxObject
{
public:
  KIT_RX_DECLARE(OdDbGroupIterator);
  // The current member opened in the mode; null when it does not open (erased ones do not).
  virtual OdDbObjectPtr getObject(OdDbObject::OpenMode mode) = 0;
  virtual OdDbObjectId objectId() const = 0;
  virtual bool done() const = 0;
  // Steps to the next live member; false at the end.
  virtual bool next() = 0;

protected:
  OdDbGroupIterator();
  ~OdDbGroupIterator() override;
};
typedef OdSmartPtr<OdDbGroupIterator> OdDbGroupIteratorPtr;
