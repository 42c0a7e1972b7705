// The fields of OdDbSectionManager, for the sections that register themselves on their first
// close. Internal to database/.
#pragma once
#include "database/objects/OdDbObjectImpl.h"
#include "database/objects/OdDbSectionManager.h"

class OdDbSectionManagerImpl : public OdDbObjectImpl
{
public:
  bool m_needsFullUpdate = true;
  OdArray<OdDbObjectId> m_sections;

  // With the flag set: clears it and appends the sections of every block that the list lacks.
  void updateSectionList();
  // A new section's registration: appended while the flag is clear and the id is not listed.
  void registerSection(const OdDbObjectId& id);
  bool lists(const OdDbObjectId& id) const;
  static OdDbSectionManagerImpl* getImpl(const OdDbSectionManager* manager);
};
