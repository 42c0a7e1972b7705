// OdDbSectionManager: the drawing's list of its section planes, kept under
// "ACAD_SECTION_MANAGER" of the named objects dictionary. While its needs-full-update flag is
// set (a new manager, or one read with the flag), the first query rebuilds the list from every
// block of the drawing, keeping the ids already listed in front.
#pragma once
#include "database/objects/OdDbObject.h"
#include "runtime/OdArray.h"

class OdDbSection;
typedef OdSmartPtr<OdDbSection> OdDbSectionPtr;
class OdDbSectionManagerImpl;

// Walks the manager's list in place: it must not outlive the manager, and a change of the
// list ends it (the position is an index, checked at each step).
class OdDbSectionManagerIterator : public OdRxObject
{
public:
  void start() { m_index = 0; }
  bool done() const;
  void step();
  // Null one past the last id.
  OdDbObjectId objectId() const;
  // Null one past the last id and for an object that does not open; OdError_NotThatKindOfClass
  // for an object of another class.
  OdDbSectionPtr getSection(OdDbObject::OpenMode mode) const;

  explicit OdDbSectionManagerIterator(const OdDbSectionManagerImpl* manager) : m_manager(manager) {}

private:
  const OdDbSectionManagerImpl* m_manager;  // not owned
  OdUInt32 m_index = 0;
};
typedef OdSmartPtr<OdDbSectionManagerIterator> OdDbSectionManagerIteratorPtr;

class OdDbSectionManager : public OdDbObject
{
public:
  KIT_RX_DECLARE(OdDbSectionManager);

  // Each query asserts read access, then rebuilds the list when the flag asks for it. The
  // searches open every listed section (its open error, or OdError_NotThatKindOfClass, is raised).
  int numSections() const;
  // The first listed section of exactly this name (letter case matters); null when none.
  OdDbObjectId getSectionId(const OdString& name) const;
  OdDbSectionPtr getSection(const OdString& name, OdDbObject::OpenMode mode) const;
  OdDbObjectId getLiveSectionId() const;
  OdDbSectionPtr getLiveSection(OdDbObject::OpenMode mode) const;
  // The base name as it is; 0.
  OdResult getUniqueSectionName(const OdString& baseName, OdString& uniqueName) const;
  // Neither asserts nor rebuilds.
  OdDbSectionManagerIteratorPtr newIterator() const;

  // The DWG writer rebuilds the list first when the flag asks for it (the DXF writer does not).
  ODDB_DECLARE_FILING;

protected:
  explicit OdDbSectionManager(OdDbObjectImpl* impl);
  ~OdDbSectionManager() override;
  template <class, class>
  friend class OdObjectWithImpl;
};
typedef OdSmartPtr<OdDbSectionManager> OdDbSectionManagerPtr;
