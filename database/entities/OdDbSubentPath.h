// Sub-entity addressing: which part of an entity (a face, an edge, a vertex, by index) and the
// path of object ids from the outermost container down to the entity that owns it.
#pragma once
#include "database/objects/OdDbObjectId.h"
#include "runtime/OdArray.h"

namespace OdDb
{
enum SubentType
{
  kNullSubentType = 0,
  kFaceSubentType = 1,
  kEdgeSubentType = 2,
  kVertexSubentType = 3,
  kMlineSubentCache = 4,
  kClassSubentType = 5,
  kAxisSubentType = 6,
};
}  // namespace OdDb

class OdDbSubentId
{
public:
  OdDbSubentId() = default;
  OdDbSubentId(OdDb::SubentType type, OdInt32 index) : m_type(type), m_index(index) {}
  OdDb::SubentType type() const { return m_type; }
  void setType(OdDb::SubentType type) { m_type = type; }
  OdInt32 index() const { return m_index; }
  void setIndex(OdInt32 index) { m_index = index; }
  bool operator==(const OdDbSubentId& other) const { return m_type == other.m_type && m_index == other.m_index; }
  bool operator!=(const OdDbSubentId& other) const { return !(*this == other); }

private:
  OdDb::SubentType m_type = OdDb::kNullSubentType;
  OdInt32 m_index = 0;
};

class OdDbFullSubentPath
{
public:
  OdDbFullSubentPath() = default;
  OdDbFullSubentPath(const OdArray<OdDbObjectId>& objectIds, const OdDbSubentId& subentId)
      : m_objectIds(objectIds), m_subentId(subentId)
  {
  }
  OdArray<OdDbObjectId>& objectIds() { return m_objectIds; }
  const OdArray<OdDbObjectId>& objectIds() const { return m_objectIds; }
  OdDbSubentId& subentId() { return m_subentId; }
  const OdDbSubentId& subentId() const { return m_subentId; }
  bool operator==(const OdDbFullSubentPath& other) const
  {
    return m_subentId == other.m_subentId && m_objectIds == other.m_objectIds;
  }

private:
  OdArray<OdDbObjectId> m_objectIds;
  OdDbSubentId m_subentId;
};
typedef OdArray<OdDbFullSubentPath> OdDbFullSubentPathArray;
