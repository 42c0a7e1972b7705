// OdDbDimensionRecomputePE: the protocol extension through which a dimension has its
// measurement computed, its block built and a measurement formatted; the loader that hangs on
// OdDbDimension and brings in the module "RecomputeDimBlock", whose extensions on the kinds
// answer first; and the dimension block helpers of the callers.
#pragma once
#include "runtime/OdRxObject.h"
#include "runtime/OdString.h"

class OdDbBlockTableRecord;
class OdDbDatabase;
class OdDbDimension;
class OdDbObjectContextData;

class OdDbDimensionRecomputePE : public OdRxObject
{
public:
  KIT_RX_DECLARE(OdDbDimensionRecomputePE);
  // Stores the measurement of the dimension (open for write) through setMeasurement.
  virtual void recomputeDimMeasurement(OdDbDimension* dimension) = 0;
  // Rebuilds the dimension's own block (context null) or that of the annotation-scale context
  // data; a failure while computing leaves the old block as it was.
  virtual void updateDimBlock(OdDbDimension* dimension, OdDbObjectContextData* context) = 0;
  // The dimension's text for the measurement and user text ("<>" the measurement).
  virtual void formatMeasurement(OdDbDimension* dimension, OdString& result, double measurement,
                                 const OdString& userText) = 0;
};
typedef OdSmartPtr<OdDbDimensionRecomputePE> OdDbDimensionRecomputePEPtr;

// The extension of OdDbDimension itself: each operation loads "RecomputeDimBlock" and passes
// the call on to the kind's extension; without one it does nothing.
class OdDbDimensionRecomputePELoader : public OdDbDimensionRecomputePE
{
public:
  KIT_RX_DECLARE(OdDbDimensionRecomputePELoader);
  void recomputeDimMeasurement(OdDbDimension* dimension) override;
  void updateDimBlock(OdDbDimension* dimension, OdDbObjectContextData* context) override;
  void formatMeasurement(OdDbDimension* dimension, OdString& result, double measurement,
                         const OdString& userText) override;
};

// Attaches a loader to OdDbDimension (the database module's start), and takes it off.
void odDbAttachDimensionRecompute();
void odDbDetachDimensionRecompute();

// The kind's real extension (the module loaded first), or null: no module, or only the loader
// answers. A failure goes to the host services as a warning.
OdDbDimensionRecomputePEPtr odDimGetRecomputePE(OdDbDimension* dimension);

// The dimension's block opened for write: its own block (un-erased when erased), else a new
// "*D" block added to the block table and made the dimension's own. Null for a dimension
// that is not in a database.
OdSmartPtr<OdDbBlockTableRecord> odDimBlockForWrite(OdDbDimension* dimension);

// Rebuilds the dimension's block (open for write) through its kind's extension when forced,
// when it has no block or when its block holds no entity; false when nothing was rebuilt
// (no extension, the dimension lies on the constraints layer, or it is left without a block
// that holds entities: a failed recompute, a dimension outside a database).
bool odDimRecomputeBlock(OdDbDimension* dimension, bool force);
// Rebuilds the block of every dimension of the drawing (in any block) that has none or an empty
// one; the count of blocks rebuilt.
int odDimRecomputeMissingBlocks(OdDbDatabase* database);
