// The implementation base of the symbol-table records and the records whose implementation
// is built here: font, registered-application and viewport-entity-header records.
// Internal to database/.
#pragma once
#include "database/entities/OdDbEntityImpl.h"
#include "database/objects/OdDbObjectImpl.h"
#include "runtime/OdString.h"

class OdDbSymbolTableRecordImpl : public OdDbObjectImpl
{
public:
  // Raises OdError 37 (invalid symbol table name) for a name the database does not accept.
  virtual void checkName(const OdString& name) const;
  // Whether the name audit finds the record's name empty (the audit reports "Record name
  // is empty" and repairs it when fixing).
  virtual bool auditFindsEmptyName() const;
  // Makes the record depend on an external reference's block (flag 0x10), or on none.
  virtual void setDependentOnXref(const OdDbObjectId& xrefBlockId);
  // Renames the record for a bound or inserted external reference; true when renamed.
  virtual bool renameForXref(const OdString& xrefName, bool insert, int number);

  OdUInt16 flags() const { return m_flags; }
  void setFlags(OdUInt16 flags) { m_flags = OdUInt8(flags); }
  bool flagBit(OdUInt8 bit) const { return (m_flags & bit) != 0; }
  void setFlagBit(OdUInt8 bit, bool on) { m_flags = OdUInt8(on ? (m_flags | bit) : (m_flags & ~bit)); }

  OdUInt8 m_flags = 0;
  OdDbObjectId m_xrefBlockId;  // the external reference's block the record depends on
  OdString m_name;
};

// A font-table record accepts any name, an empty one included.
class OdDbFontTableRecordImpl : public OdDbSymbolTableRecordImpl
{
public:
  void checkName(const OdString& name) const override;
  bool auditFindsEmptyName() const override;
};

// A registered application is never tied to or renamed by an external reference.
class OdDbRegAppTableRecordImpl : public OdDbSymbolTableRecordImpl
{
public:
  void setDependentOnXref(const OdDbObjectId& xrefBlockId) override;
  bool renameForXref(const OdString& xrefName, bool insert, int number) override;

  OdUInt8 m_applicationByte = 0;  // DWG only, after the common record fields
};

// A viewport entity header record is never checked or audited by name.
class OdDbVXTableRecordImpl : public OdDbSymbolTableRecordImpl
{
public:
  void checkName(const OdString& name) const override;
  bool auditFindsEmptyName() const override;
};

// A layer: the record with a plot-style name reference (its fields come with the layer).
class OdDbLayerTableRecordImpl : public PlotStyleRef<OdDbSymbolTableRecordImpl>
{
};

// The base of the view and viewport records (the shared view fields come with it).
class OdDbAbstractViewTableRecordImpl : public OdDbSymbolTableRecordImpl
{
};

class OdDbViewportTableRecordImpl : public OdDbAbstractViewTableRecordImpl
{
};

class OdDbViewTableRecordImpl : public OdDbAbstractViewTableRecordImpl
{
public:
  bool m_viewFlag = false;  // DXF 73, written above version 25
  OdDbObjectId m_sectionId;  // DXF 334
  OdDbObjectId m_cameraId;   // not filed: a camera of the view stores its own id here
};

// The name of the symbol-table record of an id (erased records included); empty when the id
// does not open or its object is no record. Never raises.
OdString odDbSymbolTableRecordName(const OdDbObjectId& id);
