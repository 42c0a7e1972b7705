// The part the six viewport-bound view entities share: their implementation (the base class's
// and the viewport that shows the entity), the members every one of them declares and the
// definitions of the members that are alike in all six. Internal to modeler/enablers/.
#pragma once
#include "database/objects/OdDbObjectId.h"
#include "runtime/OdString.h"

class OdDbEntity;
class OdGiViewportDraw;

// The application name of the nine drawing-view classes.
extern const OdChar kOdIdViewObjAppName[];

// The implementation of a view entity: its base class's and the id of its viewport.
template <class BaseImpl>
class OdIdViewImpl : public BaseImpl
{
public:
  OdDbObjectId m_viewportId;  // the viewport that shows the entity; null until DWG input sets it
};

// Whether the entity lies in the current paper-space block of its database (false without
// a database): there it draws as its base class in world draw.
bool odIdInCurrentPaperSpace(const OdDbEntity* entity);
// Whether the viewport being drawn is the one given (ids compare through redirections).
bool odIdIsOwnViewport(const OdGiViewportDraw* draw, const OdDbObjectId& viewportId);

// The members each view entity class declares beside its base's.
#define ODID_VIEW_ENTITY_MEMBERS(Class)                                                    \
  KIT_RX_DECLARE(Class);                                                                   \
  /* The viewport in which the entity is shown (null when none). */                        \
  OdDbObjectId viewportId() const;                                                         \
  void setViewportId(const OdDbObjectId& viewportId);                                      \
  /* As the base class inside the current paper-space block, else nothing (false). */      \
  bool subWorldDraw(OdGiWorldDraw* worldDraw) const override;                              \
  /* The entity's geometry in the viewport of viewportId(), nothing in any other. */       \
  void subViewportDraw(OdGiViewportDraw* viewportDraw) const override;                     \
  /* The base class's fields, then the viewport as a soft pointer, for every filer kind. */ \
  OdResult readDwgFields(OdDbDwgFiler* filer) override;                                    \
  void writeDwgFields(OdDbDwgFiler* filer) const override;                                 \
  /* A view entity explodes into nothing (eOk). */                                         \
  OdResult subExplode(OdRxObjectPtrArray& entitySet) const override;                       \
                                                                                           \
protected:                                                                                 \
  explicit Class(OdDbObjectImpl* impl);                                                    \
  ~Class() override;                                                                       \
  template <class, class>                                                                  \
  friend class OdObjectWithImpl;

// Defines a view entity class (Base its base class, BaseImpl the base's implementation) with
// the registration data the module gives: release 27 (2007), maintenance 1, proxy flag 1.
// The .cpp defines subViewportDraw itself. Use it in the global namespace.
#define ODID_DEFINE_VIEW_ENTITY(Class, Base, BaseImpl, ClassName, DxfName)                           \
  ODDB_IMPL_OF(Class, OdIdViewImpl<BaseImpl>);                                                        \
  ODDB_DEFINE_JOINED_CONSTRUCTION(Class, OdIdViewImpl<BaseImpl>)                                      \
  ODDB_DEFINE_CLASS(Class, Base, ClassName, Class##_pseudoConstructor, 27, 1, 1, DxfName,             \
                    kOdIdViewObjAppName)                                                              \
  Class::Class(OdDbObjectImpl* impl) : Base(impl) {}                                                  \
  Class::~Class() = default;                                                                          \
  OdDbObjectId Class::viewportId() const { return readImpl(this)->m_viewportId; }                     \
  void Class::setViewportId(const OdDbObjectId& viewportId) { writeImpl(this)->m_viewportId = viewportId; } \
  bool Class::subWorldDraw(OdGiWorldDraw* worldDraw) const                                            \
  {                                                                                                   \
    assertReadEnabled();                                                                              \
    return odIdInCurrentPaperSpace(this) ? Base::subWorldDraw(worldDraw) : false;                     \
  }                                                                                                   \
  OdResult Class::readDwgFields(OdDbDwgFiler* filer)                                                  \
  {                                                                                                   \
    assertWriteEnabled();                                                                             \
    const OdResult base = Base::readDwgFields(filer);                                                 \
    if (base != eOk) return base;                                                                     \
    implOf(this)->m_viewportId = filer->readSoftPointerId();                                          \
    return eOk;                                                                                       \
  }                                                                                                   \
  void Class::writeDwgFields(OdDbDwgFiler* filer) const                                               \
  {                                                                                                   \
    assertReadEnabled();                                                                              \
    Base::writeDwgFields(filer);                                                                      \
    filer->writeSoftPointerId(implOf(this)->m_viewportId);                                            \
  }                                                                                                   \
  OdResult Class::subExplode(OdRxObjectPtrArray&) const                                               \
  {                                                                                                   \
    assertReadEnabled();                                                                              \
    return eOk;                                                                                       \
  }
