// The custom proxy, circle and wipeout classes: construction, drawing, filing and the
// installation that makes the kit's classes build them.
#include "commands/excustobjs/ExCustomEntityClasses.h"

#include "commands/excustobjs/ExCustBaseCircle.h"
#include "commands/excustobjs/ExCustCircle.h"
#include "commands/excustobjs/ExCustProxyEntity.h"
#include "commands/excustobjs/ExCustWipeout.h"
#include "database/classes/OdDbClassMacros.h"
#include "database/entities/OdDbCircleImpl.h"
#include "database/entities/raster/OdDbRasterImageImpl.h"
#include "database/filing/OdDbDwgFiler.h"
#include "database/proxy/OdDbProxyEntityImpl.h"
#include "database/text/OdDbText.h"
#include "runtime/OdError_NotThatKindOfClass.h"

namespace
{
// The kit class a labelled class stands in for while installed, and the constructor it had.
struct Installed
{
  OdRxClass* cls = nullptr;
  OdPseudoConstructorType previous = nullptr;
};
Installed s_proxy, s_circle, s_wipeout;

void installAs(Installed& slot, OdRxClass* kitClass, const OdRxClass* mustDeriveFrom, OdPseudoConstructorType constructor)
{
  if (slot.cls) throw OdError(eExtendedError);
  if (!kitClass || !mustDeriveFrom || !mustDeriveFrom->isDerivedFrom(kitClass))
    throw OdError_NotThatKindOfClass(mustDeriveFrom, kitClass);
  slot.cls = kitClass;
  slot.previous = kitClass->getConstructor();
  kitClass->replaceConstructor(constructor);
}

void removeFrom(Installed& slot)
{
  if (!slot.cls) throw OdError(eNotInitializedYet);
  slot.cls->replaceConstructor(slot.previous);
  slot = Installed();
}

// The label as a text entity of the drawn object's properties, drawn into the same context.
void drawLabel(const OdDbEntity* entity, const OdString& label, OdGiWorldDraw* worldDraw)
{
  OdDbTextPtr text = OdDbText::createObject();
  text->setPropertiesFrom(entity, true);
  text->setTextString(label);
  text->worldDraw(worldDraw);
}

OdRxObjectPtr newProxy() { return OdRxObjectPtr(new OdObjectWithImpl<ExCustProxyEntity, OdDbProxyEntityImpl>(), kOdRxObjAttach); }
OdRxObjectPtr newBaseCircle() { return OdRxObjectPtr(new OdObjectWithImpl<ExCustBaseCircle, OdDbCircleImpl>(), kOdRxObjAttach); }
OdRxObjectPtr newCustCircle()
{
  return OdRxObjectPtr(new OdObjectWithImpl<ExCustCircle, OdDbCircleImpl>(), kOdRxObjAttach);
}
OdRxObjectPtr newWipeout() { return OdRxObjectPtr(new OdObjectWithImpl<ExCustWipeout, OdDbWipeoutImpl>(), kOdRxObjAttach); }
}  // namespace

// ---- ExCustBaseCircle -----------------------------------------------------------------------

ODDB_DEFINE_CLASS(ExCustBaseCircle, OdDbCircle, u"ExCustBaseCircle", newBaseCircle, 0, 0, 0, u"", u"")
OdSmartPtr<ExCustBaseCircle> ExCustBaseCircle::createObject()
{
  if (!desc()) throw OdError(eNotInitializedYet);
  return castFrom(desc()->createInstance().get());
}
ExCustBaseCircle::ExCustBaseCircle(OdDbObjectImpl* impl) : OdDbCircle(impl) {}
ExCustBaseCircle::~ExCustBaseCircle() = default;

// ---- ExCustProxyEntity ----------------------------------------------------------------------

ExCustProxyEntity::ExCustProxyEntity(OdDbObjectImpl* impl) : OdDbProxyEntity(impl) {}
ExCustProxyEntity::~ExCustProxyEntity() = default;
OdRxClass* ExCustProxyEntity::isA() const { return s_proxy.cls ? s_proxy.cls : OdDbProxyEntity::desc(); }
OdRxObject* ExCustProxyEntity::queryProtocol(const OdRxClass* cls) const { return OdDbProxyEntity::queryProtocol(cls); }
bool ExCustProxyEntity::subWorldDraw(OdGiWorldDraw* worldDraw) const
{
  OdDbProxyEntity::subWorldDraw(worldDraw);
  drawLabel(this, m_label, worldDraw);
  return true;
}
void ExCustProxyEntity::install() { installAs(s_proxy, OdDbProxyEntity::desc(), OdDbProxyEntity::desc(), newProxy); }
void ExCustProxyEntity::remove() { removeFrom(s_proxy); }

// ---- ExCustCircle ---------------------------------------------------------------------------

ExCustCircle::ExCustCircle(OdDbObjectImpl* impl) : ExCustBaseCircle(impl) {}
ExCustCircle::~ExCustCircle() = default;
// Removed again, the objects that still exist go on reporting the circle.
OdRxClass* ExCustCircle::isA() const { return OdDbCircle::desc(); }
OdRxObject* ExCustCircle::queryProtocol(const OdRxClass* cls) const { return ExCustBaseCircle::queryProtocol(cls); }
OdRxClass* ExCustCircle::saveAsClass(OdRxClass*) const { return ExCustBaseCircle::saveAsClass(OdDbCircle::desc()); }
bool ExCustCircle::subWorldDraw(OdGiWorldDraw* worldDraw) const
{
  OdDbCircle::subWorldDraw(worldDraw);
  drawLabel(this, m_label, worldDraw);
  return true;
}
OdResult ExCustCircle::readDwgFields(OdDbDwgFiler* filer)
{
  const OdResult result = ExCustBaseCircle::readDwgFields(filer);
  if (filer->filerKind() != OdDbFiler::kFileFiler) m_label = filer->readString();
  return result;
}
void ExCustCircle::writeDwgFields(OdDbDwgFiler* filer) const
{
  ExCustBaseCircle::writeDwgFields(filer);
  if (filer->filerKind() != OdDbFiler::kFileFiler) filer->writeString(m_label);
}
void ExCustCircle::install()
{
  installAs(s_circle, OdDbCircle::desc(), ExCustBaseCircle::desc(), newCustCircle);
}
void ExCustCircle::remove() { removeFrom(s_circle); }

// ---- ExCustWipeout --------------------------------------------------------------------------

ExCustWipeout::ExCustWipeout(OdDbObjectImpl* impl) : OdDbWipeout(impl) {}
ExCustWipeout::~ExCustWipeout() = default;
OdRxClass* ExCustWipeout::isA() const { return OdDbWipeout::desc(); }
OdRxObject* ExCustWipeout::queryProtocol(const OdRxClass* cls) const { return OdDbWipeout::queryProtocol(cls); }
OdRxClass* ExCustWipeout::saveAsClass(OdRxClass*) const { return OdDbWipeout::saveAsClass(OdDbWipeout::desc()); }
bool ExCustWipeout::subWorldDraw(OdGiWorldDraw* worldDraw) const
{
  OdDbWipeout::subWorldDraw(worldDraw);
  drawLabel(this, m_label, worldDraw);
  return true;
}
OdResult ExCustWipeout::readDwgFields(OdDbDwgFiler* filer)
{
  const OdResult result = OdDbWipeout::readDwgFields(filer);
  if (filer->filerKind() != OdDbFiler::kFileFiler) m_label = filer->readString();
  return result;
}
void ExCustWipeout::writeDwgFields(OdDbDwgFiler* filer) const
{
  OdDbWipeout::writeDwgFields(filer);
  if (filer->filerKind() != OdDbFiler::kFileFiler) filer->writeString(m_label);
}
void ExCustWipeout::install() { installAs(s_wipeout, OdDbWipeout::desc(), OdDbWipeout::desc(), newWipeout); }
void ExCustWipeout::remove() { removeFrom(s_wipeout); }

// ---- installation ---------------------------------------------------------------------------

void installCustomEntityClasses()
{
  ExCustProxyEntity::install();
  ExCustBaseCircle::rxInit();
  ExCustCircle::install();
  ExCustWipeout::install();
}

void removeCustomEntityClasses()
{
  ExCustWipeout::remove();
  ExCustCircle::remove();
  ExCustBaseCircle::rxUninit();
  ExCustProxyEntity::remove();
}
