// The implementations of the symbol tables: an item dictionary of record ids with an index in
// name order, joined with the object implementation. Internal to database/.
#pragma once
#include "database/objects/OdDbObjectImpl.h"
#include "runtime/OdArray.h"
#include "runtime/OdString.h"

class OdRxClass;
class OdDbObject;

// One record of a table: its id (its key is the record's current name).
struct OdSymbolTableItem
{
  OdDbObjectId m_id;
};

// Items and their index in key order. The key of an item is not stored.
template <class TItem>
class OdBaseDictionaryImpl
{
public:
  virtual ~OdBaseDictionaryImpl() = default;
  // Brings the index into key order when it is not; the tables sort by record name.
  virtual void makeSorted() { m_sorted = true; }

  bool m_sorted = true;
  OdArray<TItem> m_items;
  OdArray<OdUInt32> m_index;  // positions into m_items, in key order
};

class OdDbSymbolTableImpl : public OdBaseDictionaryImpl<OdSymbolTableItem>, public OdDbObjectImpl
{
public:
  // The kind of record the table holds, written at the head of an R12 DXF table.
  virtual OdString recordTypeName() const;
  // Whether records of the class may be added (the table's record class or a class
  // derived from it).
  virtual bool isRecordClass(const OdRxClass* recordClass) const;
  // Whether record names must be unique, for a given record or none.
  virtual bool namesMustBeUnique(const OdDbObject* record) const;
};

// A table whose records are of one class, named by the class's fixed DWG type number: the
// record class test asks that class's descriptor, and the record type name is the table's.
template <unsigned RecordType>
class OdDbTypedSymbolTableImpl : public OdDbSymbolTableImpl
{
public:
  OdString recordTypeName() const override;
  bool isRecordClass(const OdRxClass* recordClass) const override;
};

class OdDbDimStyleTableImpl : public OdDbTypedSymbolTableImpl<69>
{
public:
  OdArray<OdDbObjectId> m_extraIds;  // read from DWG above version 21
};

class OdDbBlockTableImpl : public OdDbTypedSymbolTableImpl<49>
{
public:
  OdDbObjectId m_modelSpaceId;  // filed after the records
  OdDbObjectId m_paperSpaceId;
};

class OdDbLayerTableImpl : public OdDbTypedSymbolTableImpl<51>
{
};

class OdDbLinetypeTableImpl : public OdDbTypedSymbolTableImpl<57>
{
public:
  OdDbObjectId m_byBlockId;  // answered for record index 32766
  OdDbObjectId m_byLayerId;  // answered for record index 32767
};

class OdDbRegAppTableImpl : public OdDbTypedSymbolTableImpl<67>
{
};

class OdDbTextStyleTableImpl : public OdDbTypedSymbolTableImpl<53>
{
public:
  // Unique unless the record is a shape-file style.
  bool namesMustBeUnique(const OdDbObject* record) const override;
  OdArray<OdDbObjectId> m_styleIds;
};

class OdDbUCSTableImpl : public OdDbTypedSymbolTableImpl<63>
{
};

class OdDbViewportTableImpl : public OdDbTypedSymbolTableImpl<65>
{
public:
  // Several configurations share one name.
  bool namesMustBeUnique(const OdDbObject* record) const override;
  OdArray<OdDbObjectId> m_activeIds;
};

class OdDbViewTableImpl : public OdDbTypedSymbolTableImpl<61>
{
public:
  OdArray<OdDbObjectId> m_viewIds;
};

class OdDbVXTableImpl : public OdDbSymbolTableImpl
{
public:
  bool namesMustBeUnique(const OdDbObject* record) const override;
};
