// Hyperlinks: the value class, the collection, and their "PE_URL" extended data: per link a
// 1000 name, then, when it has a description, 1002 "{", 1000 description, 1000 sub-location
// (when not empty) and 1002 "}".
#include "database/entities/OdDbHyperlink.h"
#include "database/blocks/OdDbBlockTableRecord.h"
#include "database/classes/OdDbClassMacros.h"
#include "database/core/database/OdDbDatabase.h"
#include "database/entities/OdDbEntity.h"
#include "database/fields/OdDbField.h"
#include "database/filing/OdResBuf.h"
#include "runtime/OdError.h"
#include "runtime/OdRxObjectImpl.h"
#include "runtime/OdStaticRxObject.h"

// Stores an object's hyperlinks as one extended data chain and turns that chain back into a
// collection. Reading runs through readLinks, which calls readLink for one link after another and
// appends each result; setHyperlinks builds a whole new chain and replaces the old one. A
// collection is a detached copy, so a change to it reaches the object when it is passed to
// setHyperlinks.
ODDB_DEFINE_LISTED_CLASS(OdDbHyperlinkCollection, nullptr)
ODDB_DEFINE_LISTED_CLASS(OdDbEntityHyperlinkPE, nullptr)

namespace
{
const OdChar* const kApplication = OD_T("PE_URL");
// The application's name as the extended data lookups take it: made once, not once an object
// (every entity drawn is asked for its hyperlink).
const OdString& applicationName()
{
  static const OdString name(kApplication);
  return name;
}

class OdDbHyperlinkImpl : public OdDbHyperlink
{
public:
  OdString name() const override { return m_name; }
  void setName(const OdString& name) override { m_name = name; }
  OdString description() const override { return m_description; }
  void setDescription(const OdString& description) override { m_description = description; }
  OdString subLocation() const override { return m_subLocation; }
  void setSubLocation(const OdString& subLocation) override { m_subLocation = subLocation; }
  OdString displayString() const override
  {
    if (!m_description.isEmpty()) return m_description;
    if (!m_subLocation.isEmpty()) return m_name + OD_T(" - ") + m_subLocation;
    return m_name;
  }
  bool isOutermostContainer() const override { throw OdError(eNotImplementedYet); }
  int nestedLevel() const override { throw OdError(eNotImplementedYet); }
  OdInt32 flags() const override { return m_flags; }
  void setFlags(OdInt32 flags) override { m_flags = flags; }

  OdString m_name;
  OdString m_description;
  OdString m_subLocation;
  OdInt32 m_flags = 0;
};

class OdDbHyperlinkCollectionImpl : public OdDbHyperlinkCollection
{
public:
  void addHead(const OdString& name, const OdString& description, const OdString& subLocation) override
  {
    addAt(0, name, description, subLocation);
  }
  void addTail(const OdString& name, const OdString& description, const OdString& subLocation) override
  {
    addAt(count(), name, description, subLocation);
  }
  void addAt(int position, const OdString& name, const OdString& description, const OdString& subLocation) override
  {
    if (position < 0 || position > count()) return;
    OdDbHyperlinkImpl link;
    link.m_name = name;
    link.m_description = description;
    link.m_subLocation = subLocation;
    m_links.insertAt(OdUInt32(position), link);
  }
  void removeHead() override { removeAt(0); }
  // On an empty collection this passes -1, which removeAt rejects before its cast to OdUInt32
  // could make it a huge index.
  void removeTail() override { removeAt(count() - 1); }
  void removeAt(int position) override
  {
    if (position < 0 || position >= count()) throw OdError(eInvalidIndex);
    m_links.removeAt(OdUInt32(position));
  }
  int count() const override { return int(m_links.size()); }
  OdDbHyperlink* item(int position) const override
  {
    if (position < 0 || position >= count()) throw OdError(eInvalidIndex);
    // The pointer leads into the array's own element, so setters called through it change the
    // collection. Adding or removing links can move or destroy that element: fetch the pointer
    // again afterwards.
    return const_cast<OdDbHyperlinkImpl*>(&m_links[OdUInt32(position)]);
  }

private:
  OdArray<OdDbHyperlinkImpl> m_links;
};

bool isGroup(const OdResBuf* item, int code) { return item && item->restype() == code; }

// Reads one hyperlink from item on; item ends after it. False when none starts there (a
// missing item or one of another group), or when its items end inside it.
bool readLink(OdResBufPtr& item, OdDbHyperlinkImpl& link)
{
  if (!isGroup(item.get(), 1000)) {
    // Clearing item is what ends the loop in readLinks; left on the foreign group, it would be
    // read again without end. The other returns of false also leave item null.
    item.release();
    return false;
  }
  link.m_name = item->getString();
  item = item->next();
  // Without a 1002 the link is just a name, and item already stands on the next link or is null:
  // 1000 "a", 1000 "b" gives two links.
  if (!isGroup(item.get(), 1002)) return true;
  item = item->next();
  if (item.isNull()) return false;
  if (isGroup(item.get(), 1000)) {
    link.m_description = item->getString();
    item = item->next();
    if (item.isNull()) return false;
    if (isGroup(item.get(), 1000)) {
      link.m_subLocation = item->getString();
      item = item->next();
      if (item.isNull()) return false;
    }
    // The text is compared because the 1002 that closes the link can stand in the same place.
    if (isGroup(item.get(), 1002) && item->getString() == OdString(OD_T("{"))) {
      item = item->next();
      if (item.isNull()) return false;
      link.m_flags = item->getInt32();
      item = item->next();
    }
  }
  // The closing "}".
  if (!item.isNull()) item = item->next();
  return true;
}

// Appends to the collection passed in, so hyperlinksOfPath can gather several objects in one. A
// link cut off by the end of the chain is dropped; those before it stay.
OdDbHyperlinkCollectionPtr readLinks(const OdDbObject* object, bool firstOnly, OdDbHyperlinkCollectionPtr links)
{
  OdResBufPtr chain = object->xData(applicationName());
  if (chain.isNull()) return links;
  OdResBufPtr item = chain->next();
  while (!item.isNull()) {
    OdDbHyperlinkImpl link;
    if (readLink(item, link)) {
      links->addTail(link.m_name, link.m_description, link.m_subLocation);
      // addTail takes no flags, so they are set on the link it has just added.
      links->item(links->count() - 1)->setFlags(link.m_flags);
    }
    if (firstOnly) break;
  }
  return links;
}

// The local reference ends on return, so the raw pointer relies on the preceding item holding the
// new one. The caller keeps the head of the chain alive.
OdResBuf* append(OdResBuf* last, int code, const OdString& text)
{
  OdResBufPtr item = OdResBuf::newRb(code);
  item->setString(text);
  last->setNext(item.get());
  return item.get();
}

OdStaticRxObject<OdDbEntityHyperlinkPE> s_hyperlinks;
}  // namespace

OdDbHyperlinkCollectionPtr OdDbHyperlinkCollection::createNew()
{
  return OdRxObjectImpl<OdDbHyperlinkCollectionImpl, OdDbHyperlinkCollection>::createObject();
}

OdDbHyperlinkCollectionPtr OdDbEntityHyperlinkPE::hyperlinksOfPath(const OdArray<OdDbObjectId>& ids, bool firstOnly) const
{
  OdDbHyperlinkCollectionPtr links = OdDbHyperlinkCollection::createNew();
  for (const OdDbObjectId& id : ids) {
    OdDbObjectPtr object = id.openObjectOrThrow(OdDbObject::kForRead);
    const int before = links->count();
    readLinks(object.get(), firstOnly, links);
    // Comparing with the earlier count passes over objects without links: objects with 0, 2 and 1
    // links give one link, the first of the second object.
    if (firstOnly && links->count() > before) break;
  }
  return links;
}

OdDbHyperlinkCollectionPtr OdDbEntityHyperlinkPE::hyperlinksOf(const OdDbObject* object, bool firstOnly) const
{
  return readLinks(object, firstOnly, OdDbHyperlinkCollection::createNew());
}

void OdDbEntityHyperlinkPE::setHyperlinks(OdDbObject* object, const OdDbHyperlinkCollection* links) const
{
  object->assertWriteEnabled();
  // Extended data needs its application registered in the drawing, so this comes before setXData.
  // An object without a database skips it.
  if (OdDbDatabase* database = object->database()) database->newRegApp(kApplication);
  OdResBufPtr chain = OdResBuf::newRb(1001);
  chain->setString(kApplication);
  OdResBuf* last = chain.get();
  // Null links count as none: the chain then holds the 1001 group alone.
  for (int i = 0; links && i < links->count(); ++i) {
    const OdDbHyperlink* link = links->item(i);
    last = append(last, 1000, link->name());
    // The sub-location is left out along with the braces: readLink takes the first 1000 after the
    // brace as the description, so a lone sub-location would come back as one.
    if (link->description().isEmpty()) continue;
    last = append(last, 1002, OD_T("{"));
    last = append(last, 1000, link->description());
    if (!link->subLocation().isEmpty()) last = append(last, 1000, link->subLocation());
    last = append(last, 1002, OD_T("}"));
  }
  object->setXData(chain.get());
}

int OdDbEntityHyperlinkPE::hyperlinkCountOfPath(const OdArray<OdDbObjectId>& ids, bool oneOnly) const
{
  int n = 0;
  for (const OdDbObjectId& id : ids) n += hyperlinkCount(id.openObjectOrThrow(OdDbObject::kForRead).get(), oneOnly);
  return n;
}

int OdDbEntityHyperlinkPE::hyperlinkCount(const OdDbObject* object, bool) const { return hyperlinksOf(object, false)->count(); }

bool OdDbEntityHyperlinkPE::hasHyperlinkOnPath(const OdArray<OdDbObjectId>& ids, bool oneOnly) const
{
  for (const OdDbObjectId& id : ids)
    if (hasHyperlink(id.openObjectOrThrow(OdDbObject::kForRead).get(), oneOnly)) return true;
  return false;
}

// Parses the first link alone and builds no collection, so it costs less than hyperlinkCount.
bool OdDbEntityHyperlinkPE::hasHyperlink(const OdDbObject* object, bool) const
{
  object->assertReadEnabled();
  OdResBufPtr chain = object->xData(applicationName());
  if (chain.isNull()) return false;
  OdResBufPtr item = chain->next();
  OdDbHyperlinkImpl link;
  return readLink(item, link);
}

void odDbAttachHyperlinkExtensions()
{
  for (OdRxClass* cls : {OdDbEntity::desc(), OdDbField::desc(), OdDbBlockTableRecord::desc()})
    cls->attachExtension(OdDbEntityHyperlinkPE::desc(), &s_hyperlinks);
}

void odDbDetachHyperlinkExtensions()
{
  // The classes must match those of the attach loop, or one would keep its pointer to
  // s_hyperlinks.
  for (OdRxClass* cls : {OdDbEntity::desc(), OdDbField::desc(), OdDbBlockTableRecord::desc()})
    cls->detachExtension(OdDbEntityHyperlinkPE::desc());
}
