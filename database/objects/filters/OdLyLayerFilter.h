// Layer filters: named, nestable selections of a drawing's layers, shown as a tree under the
// fixed root "All" (every layer passes) with the fixed "All Used Layers" (the layers in use).
// Property filters carry a filter expression, kept as text only (not evaluated: such a filter
// passes no layer); layer groups list layers by id. The manager keeps the tree in the layer
// table's extension dictionary ("ACLYDICTIONARY", one xrecord per filter, nested filters in the
// extension dictionary of their parent's xrecord); the two fixed filters are never stored.
#pragma once
#include "database/objects/OdDbObjectId.h"
#include "runtime/OdArray.h"
#include "runtime/OdRxObject.h"
#include "runtime/OdString.h"

class OdDbDatabase;
class OdDbDxfFiler;
class OdDbLayerTableRecord;
class OdLyLayerFilter;
typedef OdSmartPtr<OdLyLayerFilter> OdLyLayerFilterPtr;
typedef OdArray<OdLyLayerFilterPtr> OdLyLayerFilterArray;

// False when the text holds '$', '#' or '*'.
bool isValidFilterName(const OdString& name);

// A property filter (registered as "AcLyLayerFilter").
class OdLyLayerFilter : public OdRxObject
{
public:
  KIT_RX_DECLARE(OdLyLayerFilter);
  OdLyLayerFilter();
  ~OdLyLayerFilter() override;

  virtual OdString name() const;
  // False, keeping the name, for a name that isValidFilterName refuses.
  virtual bool setName(const OdString& name);
  virtual bool isRenamable() const { return true; }
  // The filter that holds this one (not counted; null at the top).
  virtual OdLyLayerFilter* parent() const;
  virtual const OdLyLayerFilterArray& nestedFilters() const;
  // Appends (taking a reference) and becomes the filter's parent; the filter stays in an
  // earlier parent's list.
  virtual void addNestedFilter(OdLyLayerFilter* filter);
  // Removes the first entry that is this filter; its parent stays.
  virtual void removeNestedFilter(OdLyLayerFilter* filter);
  virtual OdResult generateNestedFilters() { return eOk; }
  // The fixed filters are generated: they are never stored.
  virtual bool isGenerated() const { return false; }
  virtual bool acceptsNestedFilters() const { return true; }
  virtual bool isDeletable() const { return true; }
  virtual bool isProxyFilter() const { return false; }
  virtual bool isLayerGroup() const { return false; }
  // A property filter passes no layer (its expression is not evaluated).
  virtual bool acceptsLayer(const OdDbLayerTableRecord* layer) const;
  virtual OdString filterExpression() const;
  // Stored unchecked.
  virtual OdResult setFilterExpression(const OdString& expression);
  // The same filter.
  virtual bool isSameAs(const OdLyLayerFilter* other) const { return other == this; }
  // 90 (1), 300 the name, 301 the expression. Reading takes every item up to the end of the
  // data: 90 dropped, 300 through setName, 301 the expression, other groups skipped; it
  // never fails.
  virtual OdResult readDxf(OdDbDxfFiler* filer);
  virtual void writeDxf(OdDbDxfFiler* filer) const;

protected:
  struct Data
  {
    OdString m_name;
    OdLyLayerFilter* m_parent = nullptr;
    OdLyLayerFilterArray m_nested;
    OdString m_expression;
  };
  Data m_data;
};

// A layer group (registered as "AcLyLayerGroup"): the layers listed by id.
class OdLyLayerGroup : public OdLyLayerFilter
{
public:
  KIT_RX_DECLARE(OdLyLayerGroup);

  bool isLayerGroup() const override { return true; }
  // Whether the layer's id is one of the list (the record open for read).
  bool acceptsLayer(const OdDbLayerTableRecord* layer) const override;
  // 90 (1), 300 the name, one 330 per id; each 330 read is appended.
  OdResult readDxf(OdDbDxfFiler* filer) override;
  void writeDxf(OdDbDxfFiler* filer) const override;

  // Appends (a duplicate again).
  virtual void addLayerId(const OdDbObjectId& id);
  // Removes the first equal id.
  virtual void removeLayerId(const OdDbObjectId& id);
  virtual const OdArray<OdDbObjectId>& layerIds() const;

private:
  OdArray<OdDbObjectId> m_layerIds;
};
typedef OdSmartPtr<OdLyLayerGroup> OdLyLayerGroupPtr;

// The fixed root "All": every layer passes.
class OdLyRootFilter : public OdLyLayerFilter
{
public:
  KIT_RX_DECLARE(OdLyRootFilter);
  OdLyRootFilter();

  bool isRenamable() const override { return false; }
  bool isGenerated() const override { return true; }
  bool isDeletable() const override { return false; }
  bool acceptsLayer(const OdDbLayerTableRecord*) const override { return true; }
};

// The fixed "All Used Layers": the layers in use.
class OdLyInUseFilter : public OdLyLayerFilter
{
public:
  KIT_RX_DECLARE(OdLyInUseFilter);
  OdLyInUseFilter();

  bool isRenamable() const override { return false; }
  bool isGenerated() const override { return true; }
  bool isDeletable() const override { return false; }
  bool acceptsLayer(const OdDbLayerTableRecord* layer) const override;
};

class OdLyLayerFilterManager : public OdRxObject
{
public:
  KIT_RX_DECLARE(OdLyLayerFilterManager);

  // A new tree: the root "All" with "All Used Layers" first, then what the drawing stores;
  // current is the stored current filter, else the root. Stored objects of the wrong class
  // raise OdError_NotThatKindOfClass; records of unknown filter classes are skipped.
  virtual OdResult loadFilters(OdLyLayerFilterPtr& root, OdLyLayerFilterPtr& current) = 0;
  // Replaces the stored tree with the root's filters that are not generated.
  virtual void saveFilters(const OdLyLayerFilter* root, const OdLyLayerFilter* current) = 0;
};
typedef OdSmartPtr<OdLyLayerFilterManager> OdLyLayerFilterManagerPtr;

class OdLyLayerFilterManagerImpl : public OdLyLayerFilterManager
{
public:
  KIT_RX_DECLARE(OdLyLayerFilterManagerImpl);

  OdResult loadFilters(OdLyLayerFilterPtr& root, OdLyLayerFilterPtr& current) override;
  void saveFilters(const OdLyLayerFilter* root, const OdLyLayerFilter* current) override;

  OdSmartPtr<OdDbDatabase> m_database;  // counted
};

// A new manager of the drawing's filters; OdError eNotInitializedYet when its class is not
// registered.
OdLyLayerFilterManagerPtr newLayerFilterManager(OdDbDatabase* database);
