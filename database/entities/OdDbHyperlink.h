// Hyperlinks of entities, fields and block records: OdDbHyperlink (target name, description,
// sub-location, flags), the ordered OdDbHyperlinkCollection, and the protocol extension
// OdDbEntityHyperlinkPE that reads and writes them in the object's "PE_URL" extended data.
#pragma once
#include "database/objects/OdDbObjectId.h"
#include "runtime/OdArray.h"
#include "runtime/OdRxObject.h"
#include "runtime/OdString.h"

class OdDbObject;

class OdDbHyperlink
{
public:
  virtual ~OdDbHyperlink() = default;
  virtual OdString name() const = 0;
  virtual void setName(const OdString& name) = 0;
  virtual OdString description() const = 0;
  virtual void setDescription(const OdString& description) = 0;
  virtual OdString subLocation() const = 0;
  virtual void setSubLocation(const OdString& subLocation) = 0;
  // The description; without one the name, followed by " - " and the sub-location when there is one.
  virtual OdString displayString() const = 0;
  // Two further queries that this system does not provide: each raises OdError eNotImplementedYet.
  virtual bool isOutermostContainer() const = 0;
  virtual int nestedLevel() const = 0;
  virtual OdInt32 flags() const = 0;
  virtual void setFlags(OdInt32 flags) = 0;
};

class OdDbHyperlinkCollection : public OdRxObject
{
public:
  KIT_RX_DECLARE(OdDbHyperlinkCollection);
  // A new empty collection, one reference held by the caller.
  static OdSmartPtr<OdDbHyperlinkCollection> createNew();

  virtual void addHead(const OdString& name, const OdString& description, const OdString& subLocation) = 0;
  virtual void addTail(const OdString& name, const OdString& description, const OdString& subLocation) = 0;
  // Before the position; at the count it appends, beyond it nothing happens.
  virtual void addAt(int position, const OdString& name, const OdString& description, const OdString& subLocation) = 0;
  // OdError eInvalidIndex for an empty collection or a position at or past the count.
  virtual void removeHead() = 0;
  virtual void removeTail() = 0;
  virtual void removeAt(int position) = 0;
  virtual int count() const = 0;
  // Borrowed from the collection; OdError eInvalidIndex out of range.
  virtual OdDbHyperlink* item(int position) const = 0;
};
typedef OdSmartPtr<OdDbHyperlinkCollection> OdDbHyperlinkCollectionPtr;

class OdDbEntityHyperlinkPE : public OdRxObject
{
public:
  KIT_RX_DECLARE(OdDbEntityHyperlinkPE);
  // The hyperlinks of each object in order (opened for read; an open failure raises its code);
  // first only stops after the first object that has one.
  virtual OdDbHyperlinkCollectionPtr hyperlinksOfPath(const OdArray<OdDbObjectId>& ids, bool firstOnly) const;
  // At most one with first only.
  virtual OdDbHyperlinkCollectionPtr hyperlinksOf(const OdDbObject* object, bool firstOnly) const;
  // Replaces the object's "PE_URL" data (registering the application in its drawing).
  virtual void setHyperlinks(OdDbObject* object, const OdDbHyperlinkCollection* links) const;
  virtual int hyperlinkCountOfPath(const OdArray<OdDbObjectId>& ids, bool oneOnly) const;
  virtual int hyperlinkCount(const OdDbObject* object, bool oneOnly) const;
  virtual bool hasHyperlinkOnPath(const OdArray<OdDbObjectId>& ids, bool oneOnly) const;
  virtual bool hasHyperlink(const OdDbObject* object, bool oneOnly) const;
};
typedef OdSmartPtr<OdDbEntityHyperlinkPE> OdDbEntityHyperlinkPEPtr;

// The extension on the entity, field and block record classes (the module's start and stop).
void odDbAttachHyperlinkExtensions();
void odDbDetachHyperlinkExtensions();
