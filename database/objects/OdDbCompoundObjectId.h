// OdDbCompoundObjectId: an object named through a path of nested block references, from the
// outermost reference inward, the object itself (the leaf) at the end. It files, translates
// through an id mapping and combines the references' block transforms.
#pragma once
#include "database/objects/OdDbObjectId.h"
#include "runtime/OdArray.h"
#include "runtime/OdRxObject.h"

class OdDbCompoundObjectIdImpl;
class OdDbDatabase;
class OdDbDwgFiler;
class OdDbDxfFiler;
class OdDbIdMapping;
class OdGeMatrix3d;

class OdDbCompoundObjectId : public OdRxObject
{
public:
  KIT_RX_DECLARE(OdDbCompoundObjectId);

  OdDbCompoundObjectId();
  // Adopts the implementation (owned; deleted with the id).
  explicit OdDbCompoundObjectId(OdDbCompoundObjectIdImpl* implementation);
  ~OdDbCompoundObjectId() override;
  OdDbCompoundObjectId(const OdDbCompoundObjectId&) = delete;
  OdDbCompoundObjectId& operator=(const OdDbCompoundObjectId& other);
  OdDbCompoundObjectId& operator=(const OdDbObjectId& id);

  // A shared empty id that lives until the process ends.
  static const OdDbCompoundObjectId& empty();

  void setEmpty();
  bool isEmpty() const;
  bool isValid(int = 0) const;

  // The operations below that need an implementation make the path implementation first
  // (OdError eNotInitializedYet when its class is not registered).
  // A path of only the leaf.
  void set(const OdDbObjectId& id, OdDbDatabase* database = nullptr);
  // The other's full path (an empty other makes this empty).
  void set(const OdDbCompoundObjectId& other, OdDbDatabase* database = nullptr);
  // The block references of `path` from the outermost, then the leaf. The reference database
  // defaults to the leaf's.
  void setPath(const OdDbObjectId& leafId, const OdArray<OdDbObjectId>& path, OdDbDatabase* database = nullptr);
  // Every id of the path, the leaf last; an empty array makes the id empty.
  void setFullPath(const OdArray<OdDbObjectId>& ids, OdDbDatabase* database = nullptr);

  // The outermost and the leaf id; null when empty.
  OdDbObjectId topId() const;
  OdDbObjectId leafId() const;
  // The path with and without the leaf; nothing when empty. Both return 0.
  OdResult getFullPath(OdArray<OdDbObjectId>& ids) const;
  OdResult getPath(OdArray<OdDbObjectId>& ids) const;
  // True when empty or when the path holds fewer than two entries.
  bool isSimpleObjectId() const;
  // The product of the path's block transforms, outermost first (identity when empty);
  // returns 0. Opening a reference that fails raises OdError; a path entry that is not a
  // block reference raises eNotThatKindOfClass.
  OdResult getTransform(OdGeMatrix3d& matrix) const;
  // Replaces the ids the mapping maps to other ids; true when any was replaced.
  bool remap(const OdDbIdMapping& idMapping);
  bool isEqualTo(const OdDbCompoundObjectId& other) const;
  bool operator==(const OdDbCompoundObjectId& other) const { return isEqualTo(other); }

  // Filing inside another record: a flag, then the implementation's class and its data.
  // Reading returns 1 at once for a negative n; eBadDxfSequence for groups out of order,
  // eObjectImproperlyRead for an unknown implementation class.
  OdResult dwgOutFields(OdDbDwgFiler* filer) const;
  OdResult dwgInFields(OdDbDwgFiler* filer, int n = 0);
  OdResult dxfOutFields(OdDbDxfFiler* filer) const;
  // The 290 flag is the filer's current group, which the caller has just read.
  OdResult dxfInFields(OdDbDxfFiler* filer, int n = 0);

  OdDbCompoundObjectIdImpl* implementation() const { return m_impl; }

private:
  OdDbCompoundObjectIdImpl* ensureImpl();
  OdResult adoptByClassName(const OdString& className);

  OdDbCompoundObjectIdImpl* m_impl = nullptr;  // owned; null when empty
};
typedef OdSmartPtr<OdDbCompoundObjectId> OdDbCompoundObjectIdPtr;
