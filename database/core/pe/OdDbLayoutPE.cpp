// The layout adapter, the current layout and the switch between layouts, and the database
// link of plot settings and layouts.
#include "database/core/pe/OdDbLayoutPE.h"

#include "database/blocks/OdDbBlockTableRecord.h"
#include "database/containers/OdDbDictionary.h"
#include "database/core/database/OdDbCoreServiceHooks.h"
#include "database/core/database/OdDbDatabase.h"
#include "database/core/database/OdDbDatabaseImpl.h"
#include "database/core/database/OdDbDatabaseUndo.h"
#include "database/layouts/OdDbLayout.h"
#include "database/layouts/OdDbLayoutImpl.h"
#include "database/layouts/OdDbLayoutLink.h"
#include "runtime/OdError.h"
#include "runtime/OdError_NotThatKindOfClass.h"
#include "runtime/OdRxClass.h"
#include "runtime/OdStaticRxObject.h"

namespace
{
// ---- the database link of plot settings and layouts -----------------------------------------

class CoreLayoutLink : public OdDbLayoutLink
{
public:
  OdDbObjectId modelSpaceId(OdDbDatabase* database) override
  {
    return database ? database->getModelSpaceId() : OdDbObjectId();
  }
  OdDbObjectId paperSpaceId(OdDbDatabase* database) override
  {
    return database ? database->getPaperSpaceId() : OdDbObjectId();
  }
  OdDbObjectId viewTableId(OdDbDatabase* database) override
  {
    return database ? database->getViewTableId() : OdDbObjectId();
  }
  OdDbObjectId layoutDictionaryId(OdDbDatabase* database, bool create) override
  {
    return database ? database->getLayoutDictionaryId(create) : OdDbObjectId();
  }
  OdDbObjectId plotSettingsDictionaryId(OdDbDatabase* database, bool create) override
  {
    return database ? database->getPlotSettingsDictionaryId(create) : OdDbObjectId();
  }
  bool isMetric(OdDbDatabase* database) override { return database && database->getMEASUREMENT() == 1; }

  OdGePoint3d headerPoint(OdDbDatabase* database, OdDbLayoutHeaderValue value, bool paper) override
  {
    if (!database) return OdGePoint3d();
    switch (value) {
      case kOdDbLayoutLimMin: return lift(paper ? database->getPLIMMIN() : database->getLIMMIN());
      case kOdDbLayoutLimMax: return lift(paper ? database->getPLIMMAX() : database->getLIMMAX());
      case kOdDbLayoutInsBase: return paper ? database->getPINSBASE() : database->getINSBASE();
      case kOdDbLayoutExtMin: return paper ? database->getPEXTMIN() : database->getEXTMIN();
      case kOdDbLayoutExtMax: return paper ? database->getPEXTMAX() : database->getEXTMAX();
      default: return OdGePoint3d();
    }
  }

  void setHeaderPoint(OdDbDatabase* database, OdDbLayoutHeaderValue value, bool paper, const OdGePoint3d& point) override
  {
    if (!database) return;
    const OdGePoint2d flat(point.x, point.y);
    switch (value) {
      case kOdDbLayoutLimMin: paper ? database->setPLIMMIN(flat) : database->setLIMMIN(flat); break;
      case kOdDbLayoutLimMax: paper ? database->setPLIMMAX(flat) : database->setLIMMAX(flat); break;
      case kOdDbLayoutInsBase: paper ? database->setPINSBASE(point) : database->setINSBASE(point); break;
      case kOdDbLayoutExtMin: paper ? database->setPEXTMIN(point) : database->setEXTMIN(point); break;
      case kOdDbLayoutExtMax: paper ? database->setPEXTMAX(point) : database->setEXTMAX(point); break;
      default: break;
    }
  }

  bool headerSwitch(OdDbDatabase* database, OdDbLayoutHeaderValue value, bool paper) override
  {
    if (!database) return false;
    if (value == kOdDbLayoutLimCheck) return paper ? database->getPLIMCHECK() : database->getLIMCHECK();
    if (value == kOdDbLayoutPsLtScale) return database->getPSLTSCALE();
    return false;
  }

  void setHeaderSwitch(OdDbDatabase* database, OdDbLayoutHeaderValue value, bool paper, bool on) override
  {
    if (!database) return;
    if (value == kOdDbLayoutLimCheck) paper ? database->setPLIMCHECK(on) : database->setLIMCHECK(on);
    else if (value == kOdDbLayoutPsLtScale && paper) database->setPSLTSCALE(on);
  }

private:
  static OdGePoint3d lift(const OdGePoint2d& point) { return OdGePoint3d(point.x, point.y, 0.0); }
};

CoreLayoutLink s_layoutLink;
OdStaticRxObject<OdDbBaseLayoutPEImpl> s_layoutPE;
bool s_layoutPEAttached = false;

// ---- arguments -------------------------------------------------------------------------------

OdDbLayoutPtr layoutArgument(const OdRxObject* object)
{
  if (!object) throw OdError(eNullObjectPointer);
  OdDbLayoutPtr layout = OdDbLayout::castFrom(object);
  if (layout.isNull()) throw OdError_NotThatKindOfClass(object->isA(), OdDbLayout::desc());
  return layout;
}

OdDbDatabasePtr databaseArgument(const OdRxObject* object)
{
  if (!object) throw OdError(eNoDatabase);
  OdDbDatabasePtr database = OdDbDatabase::castFrom(object);
  if (database.isNull()) throw OdError_NotThatKindOfClass(object->isA(), OdDbDatabase::desc());
  return database;
}

OdSmartPtr<OdDbBlockTableRecord> openBlock(const OdDbObjectId& id)
{
  OdDbObjectPtr object = id.openObjectOrThrow(OdDbObject::kForRead);
  OdSmartPtr<OdDbBlockTableRecord> block = OdDbBlockTableRecord::castFrom(object.get());
  if (block.isNull()) throw OdError_NotThatKindOfClass(object->isA(), OdDbBlockTableRecord::desc());
  return block;
}

// The layout's values that belong to the header of the current paper space.
void applyPaperLayout(OdDbDatabase* database, const OdDbLayout* layout)
{
  database->setPSLTSCALE(layout->getPsLtScale());
  database->setPLIMCHECK(layout->getLimCheck());
  database->setPINSBASE(layout->getInsBase());
  database->setPLIMMIN(layout->getLimMin());
  database->setPLIMMAX(layout->getLimMax());
  database->setPEXTMIN(layout->getExtMin());
  database->setPEXTMAX(layout->getExtMax());
}

// TILEMODE changes through the layouts: the layout of the space block becomes current.
void activateSpaceLayout(OdDbDatabase* database, const OdDbObjectId& blockRecordId)
{
  OdSmartPtr<OdDbBlockTableRecord> block = openBlock(blockRecordId);
  const OdDbObjectId layoutId = block->getLayoutId();
  block.release();
  if (layoutId.isNull()) throw OdError(eSettingActiveLayoutFailed);
  odDbSetCurrentLayout(database, layoutId);
}
}  // namespace

void odDbInstallLayoutLink() { odDbSetLayoutLink(&s_layoutLink); }

// ---- the layout adapter ----------------------------------------------------------------------

OdString OdDbBaseLayoutPEImpl::getName(OdRxObject* layout) const { return layoutArgument(layout)->getLayoutName(); }
bool OdDbBaseLayoutPEImpl::isModelLayout(OdRxObject* layout) const { return layoutArgument(layout)->modelType(); }
bool OdDbBaseLayoutPEImpl::printLineweights(OdRxObject* layout) const
{
  return layoutArgument(layout)->printLineweights();
}
bool OdDbBaseLayoutPEImpl::showPlotStyles(OdRxObject* layout) const { return layoutArgument(layout)->showPlotStyles(); }
OdString OdDbBaseLayoutPEImpl::paperName(OdRxObject* layout) const
{
  return layoutArgument(layout)->getCanonicalMediaName();
}
void OdDbBaseLayoutPEImpl::getPaperSize(OdRxObject* layout, double& width, double& height) const
{
  layoutArgument(layout)->getPlotPaperSize(width, height);
}
int OdDbBaseLayoutPEImpl::plotRotation(OdRxObject* layout) const { return layoutArgument(layout)->plotRotation(); }
double OdDbBaseLayoutPEImpl::topMargin(OdRxObject* layout) const { return layoutArgument(layout)->getTopMargin(); }
double OdDbBaseLayoutPEImpl::rightMargin(OdRxObject* layout) const { return layoutArgument(layout)->getRightMargin(); }
double OdDbBaseLayoutPEImpl::bottomMargin(OdRxObject* layout) const { return layoutArgument(layout)->getBottomMargin(); }
double OdDbBaseLayoutPEImpl::leftMargin(OdRxObject* layout) const { return layoutArgument(layout)->getLeftMargin(); }

// ---- the current layout ----------------------------------------------------------------------

OdDbObjectId odDbCurrentLayoutId(OdDbDatabase* database)
{
  if (!database) throw OdError(eNoDatabase);
  const OdDbObjectId blockId = database->getTILEMODE() ? database->getModelSpaceId() : database->getPaperSpaceId();
  return openBlock(blockId)->getLayoutId();
}

OdRxObjectPtr odDbCurrentLayout(OdRxObject* database)
{
  OdDbDatabasePtr db = databaseArgument(database);
  const OdDbObjectId id = odDbCurrentLayoutId(db.get());
  if (id.isNull()) return OdRxObjectPtr();
  OdDbObjectPtr layout = id.openObject(OdDbObject::kForRead);
  return OdRxObjectPtr(layout.get());
}

void odDbSetCurrentLayout(OdRxObject* database, const OdString& name)
{
  OdDbDatabasePtr db = databaseArgument(database);
  const OdDbObjectId dictionaryId = db->getLayoutDictionaryId(true);
  OdDbObjectPtr object = dictionaryId.openObject(OdDbObject::kForRead);
  OdDbDictionaryPtr dictionary = OdDbDictionary::castFrom(object.get());
  const OdDbObjectId layoutId = dictionary.isNull() ? OdDbObjectId() : dictionary->getAt(name);
  dictionary.release();
  if (layoutId.isNull()) throw OdError(eSettingActiveLayoutFailed);
  odDbSetCurrentLayout(db.get(), layoutId);
}

void odDbSetCurrentLayout(OdDbDatabase* database, const OdDbObjectId& layoutId)
{
  if (!database) throw OdError(eNoDatabase);
  const OdDbObjectId previous = odDbCurrentLayoutId(database);
  if (layoutId == previous) return;
  OdDbObjectPtr object = layoutId.openObjectOrThrow(OdDbObject::kForRead);
  OdDbLayoutPtr layout = OdDbLayout::castFrom(object.get());
  if (layout.isNull()) throw OdError_NotThatKindOfClass(object->isA(), OdDbLayout::desc());
  const OdDbObjectId block = layout->getBlockTableRecordId();
  const bool tileMode = block == database->getModelSpaceId();
  if (!tileMode && block != database->getPaperSpaceId()) throw OdError(eNotImplementedYet);

  undoRecordLayoutSwitch(database, previous, OdDbObjectId());
  OdDbDatabaseImpl* impl = OdDbDatabaseImpl::getImpl(database);
  if (database->getTILEMODE() != tileMode) {
    const OdString name(OD_T("TILEMODE"));
    impl->fireHeaderVarWillChange(database, name);
    impl->fireWillChangeTILEMODE(database);
    impl->setTILEMODE(tileMode);
    impl->fireHeaderVarChanged(database, name);
    impl->fireChangedTILEMODE(database);
  }
  if (!tileMode) applyPaperLayout(database, layout.get());
}

// ---- registration ----------------------------------------------------------------------------

void odDbLayoutExtensionInit()
{
  odDbInstallLayoutLink();
  odDbSetLayoutActivation(activateSpaceLayout);
  if (s_layoutPEAttached || !OdDbLayout::desc()) return;
  if (!OdDbBaseLayoutPE::desc()) odDbProtocolExtensionsInit();
  if (!OdDbBaseLayoutPE::desc()) return;
  OdDbLayout::desc()->attachExtension(OdDbBaseLayoutPE::desc(), &s_layoutPE);
  s_layoutPEAttached = true;
}

void odDbLayoutExtensionUninit()
{
  odDbSetLayoutActivation(nullptr);
  if (!s_layoutPEAttached) return;
  if (OdDbLayout::desc() && OdDbBaseLayoutPE::desc()) OdDbLayout::desc()->detachExtension(OdDbBaseLayoutPE::desc());
  s_layoutPEAttached = false;
}
