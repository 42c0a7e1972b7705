// The object context protocol extensions of dimensions, leaders, multileaders and feature
// control frames. Each makes the context data of its kind from the object's current state; the
// dimension ones also decide whether a further scale shares the dimension's block.
#pragma once
#include "database/objects/annotation/OdDbObjectContextPE.h"

class OdRxClass;

// Adds like the common extension but for the block: the first data of a collection is the
// default and keeps the dimension's block; every later one starts without a block.
// OdError_NotThatKindOfClass when the data made is no dimension data.
class OdDbObjectContextDimPE : public OdDbObjectContextPE
{
public:
  KIT_RX_DECLARE(OdDbObjectContextDimPE);
  OdResult addContext(OdDbObject* object, const OdDbObjectContext& context) const override;
};

#define ODDB_CONTEXT_PE_CLASS(Class, Base)                                                    \
  class Class : public Base                                                                   \
  {                                                                                           \
  public:                                                                                     \
    KIT_RX_DECLARE(Class);                                                                    \
    OdDbObjectContextDataPtr createContextData(const OdDbObject* object,                      \
                                               const OdDbObjectContext& context) const override; \
  };
// Aligned and rotated dimensions.
ODDB_CONTEXT_PE_CLASS(OdDbObjectContextAlDimPE, OdDbObjectContextDimPE)
// Two-line and three-point angular dimensions and arc dimensions.
ODDB_CONTEXT_PE_CLASS(OdDbObjectContextAngDimPE, OdDbObjectContextDimPE)
ODDB_CONTEXT_PE_CLASS(OdDbObjectContextDmDimPE, OdDbObjectContextDimPE)
ODDB_CONTEXT_PE_CLASS(OdDbObjectContextOrdDimPE, OdDbObjectContextDimPE)
ODDB_CONTEXT_PE_CLASS(OdDbObjectContextRaDimPE, OdDbObjectContextDimPE)
// Large radial dimensions get large radial data, not the radial data of the base extension.
ODDB_CONTEXT_PE_CLASS(OdDbObjectContextRaDimLrgPE, OdDbObjectContextRaDimPE)
ODDB_CONTEXT_PE_CLASS(OdDbObjectContextLeaderPE, OdDbObjectContextPE)
ODDB_CONTEXT_PE_CLASS(OdDbObjectContextMLeaderPE, OdDbObjectContextPE)
ODDB_CONTEXT_PE_CLASS(OdDbObjectContextFcfPE, OdDbObjectContextPE)
#undef ODDB_CONTEXT_PE_CLASS

// Hatches: hatch scale data for the annotation scales, hatch view data for the annotation-scale
// views, none for another collection. Adding a scale sizes the copied pattern lines for it.
class OdDbObjectContextHatchPE : public OdDbObjectContextPE
{
public:
  KIT_RX_DECLARE(OdDbObjectContextHatchPE);
  OdDbObjectContextDataPtr createContextData(const OdDbObject* object,
                                             const OdDbObjectContext& context) const override;
  // As the common extension, the pattern lines of the new data scaled by 1 over the scale about
  // the first line's base point (unscaled when the scale cannot be had or is about 0). A
  // context of another collection gives 5 (invalid input) and changes nothing.
  // OdError_NotThatKindOfClass when the data made is no hatch scale data.
  OdResult addContext(OdDbObject* object, const OdDbObjectContext& context) const override;
};

// New data of the class through its descriptor, with the context set and the object's fields
// copied in: OdError eNotInitializedYet for an unregistered class, OdError_NotThatKindOfClass
// when the descriptor makes an object of another class.
OdDbObjectContextDataPtr odDbNewContextData(OdRxClass* dataClass, const OdDbObject* object,
                                            const OdDbObjectContext& context);

// What the database module's start does: one instance of each extension attached to its
// classes (an angular one for each angular kind, and a further aligned one for the rotated
// dimension, the last step). odDbDetachObjectContexts removes them again.
void odDbAttachHatchObjectContext();
void odDbAttachLeaderObjectContext();
void odDbAttachMLeaderObjectContext();
void odDbAttachFcfObjectContext();
void odDbAttachAlDimObjectContext();
void odDbAttachAngDimObjectContext();
void odDbAttachDmDimObjectContext();
void odDbAttachOrdDimObjectContext();
void odDbAttachRaDimObjectContext();
void odDbAttachRaDimLrgObjectContext();
void odDbAttachRotDimObjectContext();
void odDbDetachEntityObjectContexts();
