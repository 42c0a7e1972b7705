// OdDbSelectionSet: a selection set of one drawing database, with object-id forms of the
// generic operations, and the ways to make and fill one.
#pragma once
#include "database/objects/OdDbObjectId.h"
#include "database/selection/OdDbVisualSelection.h"
#include "database/selection/OdSelectionSet.h"
#include "runtime/OdArray.h"

class OdDbDatabase;
class OdDbFullSubentPath;
class OdGePoint3d;
class OdDbSelectionSet;
class OdDbSelectionSetIterator;
typedef OdSmartPtr<OdDbSelectionSet> OdDbSelectionSetPtr;

class OdDbSelectionSet : public OdSelectionSet
{
public:
  KIT_RX_DECLARE(OdDbSelectionSet);
  ~OdDbSelectionSet() override;

  // A new empty set of the database; OdError eNoDatabase for null.
  static OdDbSelectionSetPtr createObject(OdDbDatabase* database);
  // Every entity of every layout of the database that the filter accepts (every entity
  // without a filter). The filter is a result-buffer chain, an OdDbSelectionFilter or null;
  // a filter list restricted to one space walks only that space's layouts. Errors of the
  // filter end the selection (OdError).
  static OdDbSelectionSetPtr select(OdDbDatabase* database, const OdRxObject* filter = nullptr);
  // The entities that the graphics system finds at a pick point, in a window, crossing window,
  // polygon or fence given in world coordinates on the viewport (a viewport entity or
  // viewport record), through the viewport's graphics view or, without one, a device-less
  // view made for the call (odDbSetSelectionViewMaker). Too few points for a polygon or fence
  // give an empty set. OdError eInvalidInput for a box of other than two points or a negative
  // count, eNotInitializedYet when a view is needed and none can be made,
  // eNotThatKindOfClass for an object that is no viewport; errors of the filter end the
  // selection.
  static OdDbSelectionSetPtr select(const OdDbObjectId& viewportId, int numPoints, const OdGePoint3d* points,
                                    OdDbVisualSelection::Mode mode = OdDbVisualSelection::kCrossing,
                                    OdDbVisualSelection::SubentSelectionMode subentMode = OdDbVisualSelection::kDisableSubents,
                                    const OdRxObject* filter = nullptr);

  using OdSelectionSet::append;
  using OdSelectionSet::isMember;
  using OdSelectionSet::method;
  using OdSelectionSet::remove;

  // The owning database (borrowed).
  virtual OdDbDatabase* database() const = 0;
  // The ids in the order they were added (a shared copy).
  virtual OdArray<OdDbObjectId> objectIdArray() const = 0;
  // A sub-entity selection of the path's last id (its containers before it); an empty path
  // is ignored, an equal path is not recorded twice and an entity already held keeps its
  // method.
  virtual void append(const OdDbFullSubentPath& path, const OdDbSelectionMethod* method = nullptr) = 0;
  virtual void append(const OdArray<OdDbObjectId>& ids, const OdDbSelectionMethod* method = nullptr) = 0;
  // The entity as a whole; nothing changes when it is already a member.
  virtual void append(const OdDbObjectId& id, const OdDbSelectionMethod* method = nullptr) = 0;
  // Removes the first equal path of the entity; an entity left without paths (also one held
  // as a whole) leaves the set.
  virtual void remove(const OdDbFullSubentPath& path) = 0;
  virtual void remove(const OdArray<OdDbObjectId>& ids) = 0;
  virtual void remove(const OdDbObjectId& id) = 0;
  virtual bool isMember(const OdDbFullSubentPath& path) const = 0;
  virtual bool isMember(const OdDbObjectId& id) const = 0;
  virtual OdSmartPtr<OdDbSelectionMethod> method(const OdDbObjectId& id) const = 0;

protected:
  OdDbSelectionSet();
};

// The ids of any selection set whose iterator is a database iterator, in iteration order;
// OdError eNotThatKindOfClass otherwise.
OdArray<OdDbObjectId> odDbSelectionSetObjectIds(const OdSelectionSet* set);

class OdGsView;

// A graphics view of a viewport made for one selection, without a device; the view lives as
// long as the object.
class OdDbSelectionView : public OdRxObject
{
public:
  virtual OdGsView* view() const = 0;
};
typedef OdSmartPtr<OdDbSelectionView> OdDbSelectionViewPtr;

// The graphics system sits above the database: the kit hands the selection the maker of its
// device-less views (database, viewport object). Null (the default): the view form of select
// works only through viewports that have a graphics view.
typedef OdDbSelectionViewPtr (*OdDbSelectionViewMaker)(OdDbDatabase* database, const OdRxObject* viewport);
void odDbSetSelectionViewMaker(OdDbSelectionViewMaker maker);
OdDbSelectionViewMaker odDbSelectionViewMaker();
