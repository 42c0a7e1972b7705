// OdDbBaseFullSubentPath: a sub-entity path over database stubs, the form the generic
// selection-set interface takes (the database form is OdDbFullSubentPath).
#pragma once
#include "database/entities/OdDbSubentPath.h"

class OdDbBaseFullSubentPath
{
public:
  OdDbBaseFullSubentPath() = default;
  OdDbBaseFullSubentPath(const OdArray<OdDbStub*>& stubs, OdDb::SubentType type, OdInt32 index)
      : m_stubs(stubs), m_type(type), m_index(index)
  {
  }
  // The path of stubs from the outermost container to the entity.
  OdArray<OdDbStub*>& objectIds() { return m_stubs; }
  const OdArray<OdDbStub*>& objectIds() const { return m_stubs; }
  OdDb::SubentType subentType() const { return m_type; }
  OdInt32 subentIndex() const { return m_index; }

  // The same path as object ids, and back.
  OdDbFullSubentPath toDb() const;
  static OdDbBaseFullSubentPath fromDb(const OdDbFullSubentPath& path);

private:
  OdArray<OdDbStub*> m_stubs;
  OdDb::SubentType m_type = OdDb::kNullSubentType;
  OdInt32 m_index = 0;
};
