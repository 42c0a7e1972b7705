// The per-viewport system variables and their registration.
#include "database/header/OdDbViewportSysVars.h"

#include "database/blocks/OdDbBlockTableRecord.h"
#include "database/objects/OdDbObject.h"  // before the open helper, which takes it as given
#include "database/core/database/OdDbCreateObject.h"
#include "database/core/database/OdDbDatabase.h"
#include "database/core/pe/OdDbLayoutPE.h"
#include "database/header/OdDbHeaderLookups.h"
#include "database/header/OdDbSpaceSysVars.h"
#include "database/header/OdDbSysVarDictionary.h"
#include "database/header/OdError_InvalidSysvarValue.h"
#include "database/layouts/OdDbLayout.h"
#include "database/layouts/OdDbViewport.h"
#include "database/objects/OdDbDictionary.h"
#include "database/objects/OdDbVisualStyle.h"
#include "database/symtab/OdDbViewportTable.h"
#include "database/symtab/OdDbViewportTableRecord.h"
#include "geometry/OdGeLine3d.h"
#include "geometry/OdGeMatrix3d.h"
#include "geometry/OdGePlane.h"
#include "runtime/OdError.h"

namespace
{
// Gives system variables a common way to read and change the active viewport, whether that is a
// table record or a viewport entity. A getter goes through readView, which opens the object, runs
// a lambda on the class it turned out to be, and puts the answer in a new result buffer. A setter
// hands odDbSetSysVarValue the variable's name, the matching getter, a comparison kind and a
// closure that makes the change. The table at the end pairs names with getters and setters, so a
// function takes effect as a variable only through its row there.
template <class... F>
struct Overload : F...
{
  using F::operator()...;
};
// Lets Overload{a, b} take its base classes from the lambdas it is given; closure types have no
// names that a call site could write out.
template <class... F>
Overload(F...) -> Overload<F...>;

// The active viewport object, as the record or the entity it is.
struct View
{
  // Exactly one of the two pointers is set: odDbActiveViewportObject raises an error for a missing
  // object or one of another class, and the two casts exclude each other. The dispatch below
  // relies on it, testing only the record.
  explicit View(OdDbDatabase* db) : object(odDbActiveViewportObject(db))
  {
    record = dynamic_cast<OdDbViewportTableRecord*>(object.get());
    viewport = dynamic_cast<OdDbViewport*>(object.get());
  }
  // Both calls stand in one conditional expression, so they need a common type. Callers whose two
  // reads differ convert one side, as getGridUnit does with asPoint.
  template <class F>
  auto on(F f) const
  {
    return record ? f(record) : f(viewport);
  }
  // Opened for write for one change, then back to read when the open was upgraded.
  template <class F>
  void change(F f)
  {
    // Remembers whether this call raised the open mode. An object that was already open for write
    // stays so afterwards, which lets several changes run under one upgrade, as in
    // applyPerspective.
    const bool upgrade = !object->isWriteEnabled();
    if (upgrade) object->upgradeOpen();
    if (record) f(record);
    else f(viewport);
    if (upgrade) object->downgradeOpen();
  }
  // Keeps the object open for the life of the View; the two raw pointers below point into it and
  // must not outlive it.
  OdDbObjectPtr object;
  OdDbViewportTableRecord* record = nullptr;
  OdDbViewport* viewport = nullptr;
};

// The result is returned by value, so it outlives the View, which is destroyed when the return
// statement ends.
template <class F>
auto readView(OdDbDatabase* db, F f)
{
  if (!db) throw OdError(eNullObjectPointer);
  return View(db).on(f);
}
// Finds the active viewport afresh for each change, so the write goes to the one active when the
// closure runs.
template <class F>
void changeView(OdDbDatabase* db, F f)
{
  View(db).change(f);
}

// Replaces whatever the caller's pointer held with a new buffer and returns that pointer, so the
// value can be set in the same expression.
OdResBufPtr value(OdResBufPtr& out, int type)
{
  out = OdResBuf::newRb(type);
  return out;
}
// The type code is a parameter because the real variables differ: SNAPANG passes 5004, VIEWTWIST
// 5008 and the others 5001, while the value is stored as a double in each case.
OdResBufPtr viewportReal(OdResBufPtr& out, int type, double v)
{
  value(out, type)->setDouble(v);
  return out;
}
// Stores 1 or 0 as a 16-bit integer, the same form the on/off setters read with getInt16.
OdResBufPtr onOff(OdResBufPtr& out, bool v)
{
  value(out, 5003)->setInt16(v ? 1 : 0);
  return out;
}
// The two coordinates are stored as a 3D point with z at 0: (2, 3) goes in as (2, 3, 0).
OdResBufPtr viewportPoint2d(OdResBufPtr& out, const OdGePoint2d& p)
{
  value(out, 5002)->setPoint3d(OdGePoint3d(p.x, p.y, 0.0));
  return out;
}
OdResBufPtr viewportPoint3d(OdResBufPtr& out, const OdGePoint3d& p)
{
  value(out, 5009)->setPoint3d(p);
  return out;
}
// The entity keeps grid and snap spacing as vectors and the record keeps them as points. These two
// conversions let the getters answer in points and the setters store either form.
OdGePoint2d asPoint(const OdGeVector2d& v) { return OdGePoint2d(v.x, v.y); }
OdGeVector2d asVector(const OdGePoint2d& p) { return OdGeVector2d(p.x, p.y); }

// The UCS of the viewport as a matrix from UCS to world coordinates.
template <class T>
OdGeMatrix3d ucsToWorld(const T* object)
{
  OdGePoint3d origin;
  OdGeVector3d xAxis, yAxis;
  object->getUcs(origin, xAxis, yAxis);
  OdGeMatrix3d m;
  // getUcs gives only the X and Y axes; Z is their cross product, in that order, which keeps the
  // system right-handed: (1,0,0) and (0,1,0) give (0,0,1). Swapping the two would turn Z round.
  m.setCoordSystem(origin, xAxis, yAxis, xAxis.crossProduct(yAxis));
  return m;
}

// Shared by getTarget and getViewCtr. The parameters are pointers to const, so the lambdas take
// const and non-const objects alike.
const auto kTarget = Overload{[](const OdDbViewportTableRecord* r) { return r->target(); },
                              [](const OdDbViewport* p) { return p->viewTarget(); }};
const auto kPerspective = Overload{[](const OdDbViewportTableRecord* r) { return r->perspectiveEnabled(); },
                                   [](const OdDbViewport* p) { return p->isPerspectiveOn(); }};

// ---- getters -----------------------------------------------------------------------------

OdResBufPtr getBackZ(OdResBufPtr& out, OdDbDatabase* db)
{
  // One generic lambda serves both classes because the read has the same name on each. Where the
  // names differ, an Overload of two lambdas is passed instead.
  return viewportReal(out, 5001, readView(db, [](auto* o) { return o->backClipDistance(); }));
}
OdResBufPtr getFrontZ(OdResBufPtr& out, OdDbDatabase* db)
{
  return viewportReal(out, 5001, readView(db, [](auto* o) { return o->frontClipDistance(); }));
}
OdResBufPtr getElevation(OdResBufPtr& out, OdDbDatabase* db)
{
  return viewportReal(out, 5001, readView(db, [](auto* o) { return o->elevation(); }));
}
OdResBufPtr getLensLength(OdResBufPtr& out, OdDbDatabase* db)
{
  return viewportReal(out, 5001, readView(db, [](auto* o) { return o->lensLength(); }));
}
OdResBufPtr getSnapAng(OdResBufPtr& out, OdDbDatabase* db)
{
  return viewportReal(out, 5004, readView(db, [](auto* o) { return o->snapAngle(); }));
}
// A getter over a record read and a viewport read of different names.
#define VIEW_GETTER(fn, wrap, recordRead, viewportRead)                                 \
  OdResBufPtr fn(OdResBufPtr& out, OdDbDatabase* db)                                    \
  {                                                                                     \
    return wrap(readView(db, Overload{[](OdDbViewportTableRecord* r) { return r->recordRead(); }, \
                                      [](OdDbViewport* p) { return p->viewportRead(); }}));       \
  }
// Expands to a lambda that is called at once with the value read. It captures the parameter named
// out of the surrounding function, so it works only where such a parameter exists.
#define REAL(type) [&](double v) { return viewportReal(out, type, v); }
#define ON_OFF [&](bool v) { return onOff(out, v); }
// The record's read comes first and the entity's second: getViewSize calls height() on a record
// and viewHeight() on an entity.
VIEW_GETTER(getViewSize, REAL(5001), height, viewHeight)
VIEW_GETTER(getViewTwist, REAL(5008), viewTwist, twistAngle)
VIEW_GETTER(getGridMode, ON_OFF, gridEnabled, isGridOn)
VIEW_GETTER(getSnapMode, ON_OFF, snapEnabled, isSnapOn)
VIEW_GETTER(getSnapStyl, ON_OFF, isometricSnapEnabled, isSnapIsometric)
VIEW_GETTER(getUcsFollow, ON_OFF, ucsFollowMode, isUcsFollowModeOn)
#undef ON_OFF
#undef REAL
#undef VIEW_GETTER
OdResBufPtr getUcsVp(OdResBufPtr& out, OdDbDatabase* db)
{
  return onOff(out, readView(db, [](auto* o) { return o->isUcsSavedWithViewport(); }));
}
OdResBufPtr getPerspective(OdResBufPtr& out, OdDbDatabase* db) { return onOff(out, readView(db, kPerspective)); }
OdResBufPtr getSnapIsoPair(OdResBufPtr& out, OdDbDatabase* db)
{
  // The cast brings the record's value to the 16-bit type that the buffer stores.
  value(out, 5003)->setInt16(readView(db, Overload{[](OdDbViewportTableRecord* r) { return OdInt16(r->snapPair()); },
                                                   [](OdDbViewport* p) { return p->snapIsoPair(); }}));
  return out;
}
OdResBufPtr getUcsIcon(OdResBufPtr& out, OdDbDatabase* db)
{
  // Bit 1 is the icon's visibility and bit 2 its place at the origin, independent of each other: a
  // visible icon at the origin gives 3, a hidden one set to the origin gives 2. setUcsIcon takes
  // the value apart the same way.
  value(out, 5003)->setInt16(readView(
      db, Overload{[](OdDbViewportTableRecord* r) { return OdInt16((r->iconEnabled() ? 1 : 0) | (r->iconAtOrigin() ? 2 : 0)); },
                   [](OdDbViewport* p) { return OdInt16((p->isUcsIconVisible() ? 1 : 0) | (p->isUcsIconAtOrigin() ? 2 : 0)); }}));
  return out;
}
OdResBufPtr getGridUnit(OdResBufPtr& out, OdDbDatabase* db)
{
  return viewportPoint2d(out, readView(db, Overload{[](OdDbViewportTableRecord* r) { return r->gridIncrements(); },
                                            [](OdDbViewport* p) { return asPoint(p->gridIncrement()); }}));
}
OdResBufPtr getSnapUnit(OdResBufPtr& out, OdDbDatabase* db)
{
  return viewportPoint2d(out, readView(db, Overload{[](OdDbViewportTableRecord* r) { return r->snapIncrements(); },
                                            [](OdDbViewport* p) { return asPoint(p->snapIncrement()); }}));
}
OdResBufPtr getSnapBase(OdResBufPtr& out, OdDbDatabase* db)
{
  return viewportPoint2d(out, readView(db, [](auto* o) { return o->snapBase(); }));
}
OdResBufPtr getTarget(OdResBufPtr& out, OdDbDatabase* db) { return viewportPoint3d(out, readView(db, kTarget)); }

// The view direction in the UCS of the viewport.
OdResBufPtr getViewDir(OdResBufPtr& out, OdDbDatabase* db)
{
  const OdGeVector3d dir = readView(db, [](auto* o) {
    OdGeVector3d d = o->viewDirection();
    // The inverse matrix takes world directions to the UCS; a vector is not moved by the origin,
    // so only the axes count. With the UCS X axis along world Y, the world direction (0,1,0) reads
    // as (1,0,0).
    d.transformBy(ucsToWorld(o).inverse());
    return d;
  });
  return viewportPoint3d(out, OdGePoint3d(dir.x, dir.y, dir.z));
}

// Where the line of sight through the target meets the UCS plane (its XY plane, or when the
// line runs along it its ZX plane; the origin when neither is met), in UCS coordinates.
OdResBufPtr getViewCtr(OdResBufPtr& out, OdDbDatabase* db)
{
  const OdGePoint3d centre = readView(db, [](auto* o) {
    const OdGeMatrix3d toWorld = ucsToWorld(o);
    // The line runs without end both ways, so a plane behind the target is met as well as one in
    // front. With the world UCS, target (5,0,10) and direction (0,0,1) give (5,0,0).
    const OdGeLine3d sight(kTarget(o), o->viewDirection());
    // Built from the plain axes at the origin, then carried by the UCS matrix, so plane and line
    // are both in world coordinates when they are intersected.
    OdGePlane xy(OdGePoint3d::kOrigin, OdGeVector3d::kXAxis, OdGeVector3d::kYAxis);
    xy.transformBy(toWorld);
    OdGePoint3d meet;
    if (!sight.intersectWith(xy, meet)) {
      OdGePlane zx(OdGePoint3d::kOrigin, OdGeVector3d::kZAxis, OdGeVector3d::kXAxis);
      zx.transformBy(toWorld);
      // This second test also fails for a line along the UCS X axis, since that direction lies in
      // both planes.
      if (!sight.intersectWith(zx, meet)) meet = OdGePoint3d::kOrigin;
    }
    return meet.transformBy(toWorld.inverse());
  });
  return viewportPoint3d(out, centre);
}

OdResBufPtr getViewMode(OdResBufPtr& out, OdDbDatabase* db)
{
  // Adds up 1 for perspective, 2 for front clipping, 4 for back clipping, 8 for UCS follow and 16
  // when the front clip is not at the eye. The last is inverted: a view with all of these switches
  // off gives 16, and one with only front clipping on gives 18. Both lambdas must keep the same
  // bits.
  const OdInt32 mode = readView(
      db, Overload{[](OdDbViewportTableRecord* r) {
                     return (r->perspectiveEnabled() ? 1 : 0) | (r->frontClipEnabled() ? 2 : 0) |
                            (r->backClipEnabled() ? 4 : 0) | (r->ucsFollowMode() ? 8 : 0) | (r->frontClipAtEye() ? 0 : 16);
                   },
                   [](OdDbViewport* p) {
                     return (p->isPerspectiveOn() ? 1 : 0) | (p->isFrontClipOn() ? 2 : 0) | (p->isBackClipOn() ? 4 : 0) |
                            (p->isUcsFollowModeOn() ? 8 : 0) | (p->isFrontClipAtEyeOn() ? 0 : 16);
                   }});
  value(out, 5010)->setInt32(mode);
  return out;
}

// ---- setters -----------------------------------------------------------------------------

// A setter whose store has the same name on the record and the entity.
#define VIEW_SETTER(fn, NAME, getter, how, store, read)                                                        \
  OdResult fn(OdDbDatabase* db, const OdResBuf* v)                                                             \
  {                                                                                                            \
    return odDbSetSysVarValue(db, v, NAME, getter, OdDbSysVarCompare::how, nullptr,                                   \
                       [&] { changeView(db, [&](auto* o) { o->store(read); }); });                             \
  }
// The last argument is pasted as text into the closure, where v is in scope, so the value is read
// only when the closure runs. The generic lambda needs the store to exist under one name on both
// classes.
VIEW_SETTER(setElevation, "ELEVATION", getElevation, kReal, setElevation, v->getDouble())
VIEW_SETTER(setSnapAng, "SNAPANG", getSnapAng, kReal, setSnapAngle, v->getDouble())
VIEW_SETTER(setSnapBase, "SNAPBASE", getSnapBase, kPoint2d, setSnapBase, v->getPoint2d())
VIEW_SETTER(setUcsVp, "UCSVP", getUcsVp, kBool, setUcsPerViewport, v->getInt16() != 0)
#undef VIEW_SETTER

OdResult setSnapIsoPair(OdDbDatabase* db, const OdResBuf* v)
{
  return odDbSetSysVarValue(db, v, "SNAPISOPAIR", getSnapIsoPair, OdDbSysVarCompare::kInt16, nullptr, [&] {
    changeView(db, Overload{[&](OdDbViewportTableRecord* r) { r->setSnapPair(v->getInt16()); },
                            [&](OdDbViewport* p) { p->setSnapIsoPair(v->getInt16()); }});
  });
}
OdResult setGridUnit(OdDbDatabase* db, const OdResBuf* v)
{
  // The value is a 2D point; the record takes it as it is, the entity as a vector.
  return odDbSetSysVarValue(db, v, "GRIDUNIT", getGridUnit, OdDbSysVarCompare::kPoint2d, nullptr, [&] {
    changeView(db, Overload{[&](OdDbViewportTableRecord* r) { r->setGridIncrements(v->getPoint2d()); },
                            [&](OdDbViewport* p) { p->setGridIncrement(asVector(v->getPoint2d())); }});
  });
}
OdResult setSnapUnit(OdDbDatabase* db, const OdResBuf* v)
{
  return odDbSetSysVarValue(db, v, "SNAPUNIT", getSnapUnit, OdDbSysVarCompare::kPoint2d, nullptr, [&] {
    const OdGePoint2d spacing = v->getPoint2d();
    // Written as a negated comparison so that NaN is refused along with zero and negative spacing:
    // every comparison with NaN is false. (0.5, 0) fails on its second part. The throw comes
    // before changeView, so the viewport is left untouched.
    if (!(spacing.x > 1e-13) || !(spacing.y > 1e-13)) throw OdError_InvalidSysvarValue(OD_T("SNAPUNIT"));
    changeView(db, Overload{[&](OdDbViewportTableRecord* r) { r->setSnapIncrements(spacing); },
                            [&](OdDbViewport* p) { p->setSnapIncrement(asVector(spacing)); }});
  });
}

// The on/off variables: the value read as a 16-bit integer, on when not 0.
#define ON_OFF_SETTER(NAME, getter, recordSet, viewportOn, viewportOff)                                   \
  OdResult set_##NAME(OdDbDatabase* db, const OdResBuf* v)                                                \
  {                                                                                                       \
    return odDbSetSysVarValue(db, v, #NAME, getter, OdDbSysVarCompare::kBool, nullptr, [&] {                     \
      const bool on = v->getInt16() != 0;                                                                 \
      changeView(db, Overload{[&](OdDbViewportTableRecord* r) { r->recordSet(on); },                      \
                              [&](OdDbViewport* p) { on ? p->viewportOn() : p->viewportOff(); }});        \
    });                                                                                                   \
  }
// The first argument gives both the function name, here set_GRIDMODE, and the variable's name as
// text. The record takes the state as an argument, while the entity has one method for on and
// another for off.
ON_OFF_SETTER(GRIDMODE, getGridMode, setGridEnabled, setGridOn, setGridOff)
ON_OFF_SETTER(SNAPMODE, getSnapMode, setSnapEnabled, setSnapOn, setSnapOff)
ON_OFF_SETTER(SNAPSTYL, getSnapStyl, setIsometricSnapEnabled, setSnapIsometric, setSnapStandard)
ON_OFF_SETTER(UCSFOLLOW, getUcsFollow, setUcsFollowMode, setUcsFollowModeOn, setUcsFollowModeOff)
#undef ON_OFF_SETTER

OdResult setUcsIcon(OdDbDatabase* db, const OdResBuf* v)
{
  return odDbSetSysVarValue(db, v, "UCSICON", getUcsIcon, OdDbSysVarCompare::kInt16, nullptr, [&] {
    const OdInt16 bits = v->getInt16();
    // The bounds go into the error so that its message can name them. The test must precede the
    // split into bits, which would silently drop anything above 3.
    if (bits < 0 || bits > 3) throw OdError_InvalidSysvarValue(OD_T("UCSICON"), 0, 3);
    const bool visible = (bits & 1) != 0, atOrigin = (bits & 2) != 0;
    // Both settings are written each time, so a value replaces the whole state: 2 hides the icon
    // and also places it at the origin.
    changeView(db, Overload{[&](OdDbViewportTableRecord* r) {
                              r->setIconEnabled(visible);
                              r->setIconAtOrigin(atOrigin);
                            },
                            [&](OdDbViewport* p) {
                              visible ? p->setUcsIconVisible() : p->setUcsIconInvisible();
                              atOrigin ? p->setUcsIconAtOrigin() : p->setUcsIconAtCorner();
                            }});
  });
}

// Perspective on or off; turning it on raises a 2D-optimised render mode to wireframe and
// gives a viewport without a visual style, or with a 2D wireframe one, the "3dWireframe" style.
// Nothing changes while the layout's own paper-space viewport is the active one.
void applyPerspective(OdDbDatabase* db, const OdResBuf* v)
{
  const bool on = v->getInt16() != 0;
  View view(db);
  // With TILEMODE on there is no paper-space viewport to exclude, so the layout is opened only
  // when it is off.
  if (!db->getTILEMODE()) {
    OdDbLayoutPtr layout = odDbOpenAs<OdDbLayout>(odDbCurrentLayoutId(db), OdDbObject::kForRead);
    if (layout->overallViewportId() == view.object->objectId()) return;
  }
  // Upgraded here once, so both change calls below find the object writable and neither drops it
  // back to read. It stays writable until the view is destroyed.
  view.object->upgradeOpen();
  view.change(Overload{[&](OdDbViewportTableRecord* r) { r->setPerspectiveEnabled(on); },
                       [&](OdDbViewport* p) { on ? p->setPerspectiveOn() : p->setPerspectiveOff(); }});
  // Turning perspective off keeps the render mode and visual style as they are; what an earlier
  // switch-on changed is not put back.
  if (!on) return;
  view.change([&](auto* o) {
    if (o->renderMode() == 0) o->setRenderMode(1);
    OdDbObjectPtr style;
    const OdDbObjectId styleId = o->visualStyle();
    if (!styleId.isNull()) styleId.openObjectResult(style, OdDbObject::kForRead);
    OdDbVisualStylePtr visual = OdDbVisualStyle::castFrom(style.get());
    // Leaves only the lambda, keeping the style in use. A null id, an object that did not open and
    // one that is not a visual style all fall through to the replacement below.
    if (!visual.isNull() && visual->type() != 4) return;
    OdDbDictionaryPtr styles = odDbOpenAs<OdDbDictionary>(odDbGetVisualStyleDictionaryId(db, true), OdDbObject::kForRead);
    const OdDbObjectId wireframe = styles->getAt(OD_T("3dWireframe"));
    // Checked before the assignment so that a dictionary without the entry never puts a null style
    // id on the viewport.
    if (wireframe.isNull()) throw OdError(eNullObjectId);
    o->setVisualStyle(wireframe);
  });
}

OdResult setPerspective(OdDbDatabase* db, const OdResBuf* v)
{
  // Follows the same protocol as the other setters; the change sits in its own function because it
  // may also touch render mode and style, or do nothing.
  return odDbSetSysVarValue(db, v, "PERSPECTIVE", getPerspective, OdDbSysVarCompare::kBool, nullptr,
                     [&] { applyPerspective(db, v); });
}
}  // namespace

// With TILEMODE on the path is viewport table to active record; otherwise it is paper-space block
// to layout to active viewport. The containers opened on the way are released on return, and the
// result is open for read, so a writer must upgrade it first, as View::change does.
OdDbObjectPtr odDbActiveViewportObject(OdDbDatabase* db)
{
  if (!db) throw OdError(eNullObjectPointer);
  if (db->getTILEMODE()) {
    OdDbViewportTablePtr table = odDbOpenAs<OdDbViewportTable>(db->getViewportTableId(), OdDbObject::kForRead);
    return odDbOpenAs<OdDbViewportTableRecord>(table->activeViewportId(), OdDbObject::kForRead);
  }
  OdDbBlockTableRecordPtr paper = odDbOpenAs<OdDbBlockTableRecord>(db->getPaperSpaceId(), OdDbObject::kForRead);
  OdDbLayoutPtr layout = odDbOpenAs<OdDbLayout>(paper->getLayoutId(), OdDbObject::kForRead);
  return odDbOpenAs<OdDbViewport>(layout->activeViewportId(), OdDbObject::kForRead);
}

void odDbRegisterViewportSysVars(OdRxDictionary* dictionary)
{
  struct Row
  {
    const OdChar* name;
    OdSysVarInfo::Getter getter;
    OdSysVarInfo::Setter setter;
  };
  // A null setter means this table offers no way to set the variable: BACKZ, FRONTZ, LENSLENGTH,
  // TARGET, VIEWCTR, VIEWDIR, VIEWMODE, VIEWSIZE and VIEWTWIST are only read here.
  const Row rows[] = {
      {OD_T("BACKZ"), getBackZ, nullptr},           {OD_T("ELEVATION"), getElevation, setElevation},
      {OD_T("FRONTZ"), getFrontZ, nullptr},         {OD_T("GRIDMODE"), getGridMode, set_GRIDMODE},
      {OD_T("GRIDUNIT"), getGridUnit, setGridUnit}, {OD_T("LENSLENGTH"), getLensLength, nullptr},
      {OD_T("SNAPANG"), getSnapAng, setSnapAng},    {OD_T("SNAPBASE"), getSnapBase, setSnapBase},
      {OD_T("SNAPISOPAIR"), getSnapIsoPair, setSnapIsoPair}, {OD_T("SNAPMODE"), getSnapMode, set_SNAPMODE},
      {OD_T("SNAPSTYL"), getSnapStyl, set_SNAPSTYL}, {OD_T("SNAPUNIT"), getSnapUnit, setSnapUnit},
      {OD_T("TARGET"), getTarget, nullptr},         {OD_T("UCSFOLLOW"), getUcsFollow, set_UCSFOLLOW},
      {OD_T("UCSICON"), getUcsIcon, setUcsIcon},    {OD_T("UCSVP"), getUcsVp, setUcsVp},
      {OD_T("VIEWCTR"), getViewCtr, nullptr},       {OD_T("VIEWDIR"), getViewDir, nullptr},
      {OD_T("VIEWMODE"), getViewMode, nullptr},     {OD_T("VIEWSIZE"), getViewSize, nullptr},
      {OD_T("VIEWTWIST"), getViewTwist, nullptr},   {OD_T("PERSPECTIVE"), getPerspective, setPerspective},
  };
  for (const Row& row : rows) odDbRegisterSysVar(dictionary, row.name, row.getter, row.setter, nullptr);
}
