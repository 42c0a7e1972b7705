// OdDbEntityImpl, OdDb2dEntityImpl and OdDbCurveImpl: the implementation bases of the
// entities (the linetype and plot-style references, thickness) and their planar part.
// Internal to database/.
#pragma once
#include "database/objects/OdDbObjectImpl.h"
#include "geometry/OdGeVector3d.h"

class OdDbContextDataManager;
class OdEntityContainer;
class OdGeMatrix3d;

// The object implementation with a plot-style name reference.
template <class TBase>
class PlotStyleRef : public TBase
{
public:
  OdDbObjectId m_plotStyleNameId;  // null until set or resolved
  OdUInt8 m_plotStyleNameType = 0; // 0 by layer, 1 by block, 2 default, 3 by id
};

class OdDbEntityImpl : public PlotStyleRef<OdDbObjectImpl>
{
public:
  OdDbEntityImpl();
  ~OdDbEntityImpl() override;

  // The base keeps no thickness: 0, and a new value is ignored.
  virtual double thickness() const;
  virtual void setThickness(double thickness);
  // The owned-entity container part, or null (only polylines and meshes have one).
  OdEntityContainer* entityContainer() override;

  // The held linetype id; without one, the database's "ByLayer" linetype of the same
  // database (then held); null without a database.
  OdDbObjectId linetypeId();
  // Stores the id; an implementation without a database takes the id's database.
  void setLinetypeId(const OdDbObjectId& id);
  // The held plot-style-name id; without one, the database's plot style of the name type
  // (none for type 3), held when it belongs to the same database; null without a database.
  OdDbObjectId plotStyleNameId();

  // The annotation context-data map, or null (the base builds none).
  OdDbContextDataManager* contextDataManager() const override { return m_pContextDataManager; }
  // Destroys the map the implementation holds, if any, and gives it a new, empty one. The
  // annotation-capable entities end their construction with it.
  void createContextDataMap();

  OdDbObjectId m_linetypeId;  // null until set or resolved
  OdDbContextDataManager* m_pContextDataManager = nullptr;  // owned
};

// The planar part of flat entities: normal and thickness along it.
class OdDb2dEntityImpl
{
public:
  virtual ~OdDb2dEntityImpl();

  // Transforms the normal as a vector and scales the thickness by its new length; a normal
  // that collapses (length within 1e-10 of zero) keeps its previous direction. Returns 0.
  virtual OdResult transformBy(const OdGeMatrix3d& m);

  OdGeVector3d m_normal = OdGeVector3d::kZAxis;  // unit length
  double m_thickness = 0.0;
};

// The implementation base of curves: the entity implementation under a table of its own.
class OdDbCurveImpl : public OdDbEntityImpl
{
public:
  OdDbCurveImpl();
  ~OdDbCurveImpl() override;
};
