// The module "RecomputeDimBlock" and the recompute extensions of the dimension kinds.
#include "modeler/dimblock/OdRecomputeDimBlockModule.h"
#include <cmath>
#include <vector>
#include "database/blocks/OdDbBlockTableRecord.h"
#include "database/blocks/OdDbObjectIterator.h"
#include "database/dimensions/OdDb2LineAngularDimension.h"
#include "database/dimensions/OdDb3PointAngularDimension.h"
#include "database/dimensions/OdDbAlignedDimension.h"
#include "database/dimensions/OdDbArcDimension.h"
#include "database/dimensions/OdDbDiametricDimension.h"
#include "database/dimensions/OdDbDimension.h"
#include "database/dimensions/OdDbDimensionRecomputePE.h"
#include "database/dimensions/OdDbOrdinateDimension.h"
#include "database/dimensions/OdDbRadialDimension.h"
#include "database/dimensions/OdDbRadialDimensionLarge.h"
#include "database/dimensions/OdDbRotatedDimension.h"
#include "database/entities/OdDbPoint.h"
#include "database/symtab/OdDbDimStyleTableRecord.h"
#include "modeler/dimblock/OdAlignedDimRecomputor.h"
#include "modeler/dimblock/OdAngularDimRecomputor.h"
#include "modeler/dimblock/OdArcDimRecomputor.h"
#include "modeler/dimblock/OdOrdinateDimRecomputor.h"
#include "modeler/dimblock/OdRadialDimLargeRecomputor.h"
#include "modeler/dimblock/OdRadialDimRecomputor.h"
#include "runtime/OdError.h"
#include "runtime/OdRxClass.h"
#include "runtime/OdRxObjectImpl.h"
#include "runtime/OdRxStaticModule.h"
#include "runtime/OdStaticRxObject.h"

namespace {
// The working record: a free-standing dimension style with the dimension's effective
// variables.
OdDbDimStyleTableRecordPtr workingRecord(const OdDbDimension* dimension)
{
  // Callers may change the record freely, as updateDimBlock does with DIMSCALE, without touching
  // the style the dimension refers to.
  OdDbDimStyleTableRecordPtr record = OdDbDimStyleTableRecord::createObject();
  dimension->copyEffectiveStyleTo(record.get());
  return record;
}

// The common part of every kind's extension: a fresh recomputor per call.
class OdDbDimRecomputePEImpl : public OdDbDimensionRecomputePE
{
public:
  // One extension object serves all dimensions of its kind, so the working state has to live in a
  // recomputor of its own for each call.
  virtual OdDimRecomputorPtr createRecomputor() const = 0;

  // Updates the measurement and the parameters but builds no block. The parameters must be loaded
  // first, since the later steps work on them. Unlike updateDimBlock, an OdError passes on to the
  // caller.
  void recomputeDimMeasurement(OdDbDimension* dim) override
  {
    OdDbDimStyleTableRecordPtr record = workingRecord(dim);
    OdDimRecomputorPtr recomputor = createRecomputor();
    recomputor->getDimParams(dim, nullptr);
    recomputor->setMeasurement(-1.0);
    recomputor->preprocessDimPoints(record.get());
    recomputor->updateMeasurement(record.get());
    dim->setMeasurement(recomputor->measurement());
    recomputor->setDimParams(dim, nullptr);
  }

  // Builds the new entities completely before the block is opened, so a failed build leaves the
  // old drawing intact. Then the new entities take the places of the old ones.
  void updateDimBlock(OdDbDimension* dim, OdDbObjectContextData* context) override
  {
    // No dimension context data is built yet: only the dimension's own block is rebuilt.
    if (context) return;
    OdDbDimStyleTableRecordPtr record = workingRecord(dim);
    OdDbEntityPtrArray entities;
    try {
      if (!dim->isWriteEnabled()) dim->upgradeOpen();
      OdDimRecomputorPtr recomputor = createRecomputor();
      // Sizes multiplied by a zero scale would vanish; the change stays in the working copy.
      if (std::fabs(record->dimscale()) <= 1e-10) record->setDimscale(1.0);
      recomputor->getDimParams(dim, nullptr);
      recomputor->setMeasurement(-1.0);
      recomputor->preprocessDimPoints(record.get());
      recomputor->updateMeasurement(record.get());
      recomputor->buildDimBlock(entities, record.get());
      recomputor->setDimParams(dim, nullptr);
      dim->setMeasurement(recomputor->measurement());
    } catch (const OdError&) {
      // The old block and measurement stay as they were.
      return;
    }
    OdDbBlockTableRecordPtr block = odDimBlockForWrite(dim);
    // By now the measurement and parameters are already written to the dimension; without a block
    // just the drawing is skipped.
    if (block.isNull()) return;
    const OdDbObjectId layer = dim->layerId();
    // Points keep the layer the build gave them; the other entities follow the dimension's layer.
    if (!layer.isNull())
      for (OdDbEntityPtr& entity : entities)
        if (OdDbPoint::castFrom(entity.get()).isNull()) entity->setLayer(layer, true, true);
    unsigned placed = 0;
    // Old entities hand their ids over in order, so a build of the same count keeps handles.
    OdDbObjectIdArray surplus;
    if (block->isDatabaseResident()) {
      for (OdDbObjectIteratorPtr it = block->createEntityIterator(); !it->done(); it->step()) {
        // With 5 old and 7 new entities, five ids are handed over and two entities appended; with
        // 7 old and 5 new, two old ones are erased.
        if (placed < entities.length()) {
          OdDbEntityPtr old = it->entity(OdDbObject::kForWrite);
          old->handOverTo(entities[placed].get(), false, false);
          ++placed;
        } else {
          // Collected now and erased after the loop, so that the iterator does not walk over a
          // block that is losing entities.
          surplus.append(it->objectId());
        }
      }
    }
    // Goes on from where the handover stopped; entities that took over an id are already in the
    // block and must not be appended again.
    for (; placed < entities.length(); ++placed) {
      block->appendEntity(entities[placed].get());
    }
    for (const OdDbObjectId& id : surplus) {
      OdDbObjectPtr old = id.openObject(OdDbObject::kForWrite);
      if (!old.isNull()) old->erase();
    }
    dim->resetBlockTransform();
  }

  void formatMeasurement(OdDbDimension* dim, OdString& result, double measurement, const OdString& userText) override
  {
    OdDbDimStyleTableRecordPtr record = workingRecord(dim);
    OdDimRecomputorPtr recomputor = createRecomputor();
    recomputor->getDimParams(dim, nullptr);
    // Value and text are set after getDimParams, so the caller's arguments win over what was
    // loaded from the dimension. Nothing is measured again, and the dimension is not written to.
    recomputor->setMeasurement(measurement);
    recomputor->setUserText(userText);
    recomputor->formatDimensionText(result, record.get());
  }
};

// Binds the common code to one recomputor class, which must derive from OdDimRecomputor and be
// creatable without arguments.
template <class Recomputor>
class OdDbKindRecomputePE : public OdDbDimRecomputePEImpl
{
public:
  OdDimRecomputorPtr createRecomputor() const override
  {
    // The new pointer must take its own reference before the temporary one releases the object at
    // the end of the statement.
    return OdDimRecomputorPtr(OdRxObjectImpl<Recomputor>::createObject().get());
  }
};

class OdRecomputeDimBlockModule : public OdRxModule
{
public:
  void initApplication() override
  {
    // The extensions hang on the dimension classes, so the database classes have to be registered
    // before this module starts.
    if (!OdDbDimension::desc()) throw OdError(eNotInitializedYet);
    m_pDatabaseModule = OdDbDimension::desc()->getModule();
    if (m_pDatabaseModule) m_pDatabaseModule->addRef();
    // The classes receive pointers to members of this module, so each attachment has to be undone
    // before the module object goes away.
    for (const Row& row : rows()) row.cls()->attachExtension(OdDbDimensionRecomputePE::desc(), row.extension);
  }

  void uninitApplication() override
  {
    // Detaches before releasing the database module, since that release may unload the classes
    // used here. A class whose descriptor is already gone is skipped.
    for (const Row& row : rows())
      if (row.cls()) row.cls()->detachExtension(OdDbDimensionRecomputePE::desc());
    if (m_pDatabaseModule) m_pDatabaseModule->release();
    m_pDatabaseModule = nullptr;
  }

private:
  // The kinds with their extensions, in the order of attachment.
  struct Row
  {
    // A function rather than a class pointer, so the descriptor is looked up at the time of use
    // and may be null at shutdown.
    OdRxClass* (*cls)();
    OdRxObject* extension;
  };
  // Both attaching and detaching walk this table, which keeps them matched. A new dimension kind
  // needs a member below and a row here.
  std::vector<Row> rows()
  {
    return {{&OdDbAlignedDimension::desc, &m_aligned},
            {&OdDbRotatedDimension::desc, &m_rotated},
            {&OdDbOrdinateDimension::desc, &m_ordinate},
            {&OdDbRadialDimension::desc, &m_radial},
            {&OdDbDiametricDimension::desc, &m_diametric},
            {&OdDbRadialDimensionLarge::desc, &m_radialLarge},
            {&OdDb3PointAngularDimension::desc, &m_angular3Point},
            {&OdDb2LineAngularDimension::desc, &m_angular2Line},
            {&OdDbArcDimension::desc, &m_arcLength}};
  }

  // The extensions live inside the module object, so their lifetime is the module's and does not
  // depend on reference counts.
  OdStaticRxObject<OdDbKindRecomputePE<OdAlignedDimRecomputor>> m_aligned;
  OdStaticRxObject<OdDbKindRecomputePE<OdRotatedDimRecomputor>> m_rotated;
  OdStaticRxObject<OdDbKindRecomputePE<OdOrdinateDimRecomputor>> m_ordinate;
  OdStaticRxObject<OdDbKindRecomputePE<OdRadialDimRecomputor>> m_radial;
  OdStaticRxObject<OdDbKindRecomputePE<OdDiametricDimRecomputor>> m_diametric;
  OdStaticRxObject<OdDbKindRecomputePE<OdRadialDimLargeRecomputor>> m_radialLarge;
  OdStaticRxObject<OdDbKindRecomputePE<Od3PointAngularDimRecomputor>> m_angular3Point;
  OdStaticRxObject<OdDbKindRecomputePE<Od2LineAngularDimRecomputor>> m_angular2Line;
  OdStaticRxObject<OdDbKindRecomputePE<OdArcDimRecomputor>> m_arcLength;
  OdRxModule* m_pDatabaseModule = nullptr;  // held while this module is loaded
};
}  // namespace

// Factory for the static module table: wraps the module class and gives it the name under which it
// was requested.
OdRxModule* odRecomputeDimBlockModuleEntry(const OdString& moduleName)
{
  return OdRxStaticModule<OdRecomputeDimBlockModule>::createModule(moduleName);
}
