// The scale information of a per-scale copy of an annotative object: the extension dictionary
// of the copy's layer holds the xrecord "ASDK_XREC_ANNO_SCALE_INFO" whose items are the
// annotation scale and the layer the object came from; and what turns a reference to a block
// of such copies back into the object.
#pragma once
#include "database/objects/OdDbObjectId.h"
#include "runtime/OdSmartPtr.h"

class OdDbAnnotationScale;
typedef OdSmartPtr<OdDbAnnotationScale> OdDbAnnotationScalePtr;

// The first id of the xrecord found through the object's extension dictionary (the object
// opened for write, erased ones too), the second in *second when asked; the null id without
// the dictionary, the entry or items. An xrecord whose first id is null un-erases the object.
OdDbObjectId odDbReadAnnoScaleInfo(const OdDbObjectId& objectId, OdDbObjectId* second = nullptr);
// A new annotation scale for the scale that information names, or null. OdError eNotInitializedYet (not
// initialised yet) when the class is not registered.
OdDbAnnotationScalePtr odDbAnnoScaleFromInfo(const OdDbObjectId& objectId);

class OdDbBlockReference;
class OdDbObject;
class OdDbObjectContext;
class OdResBuf;
typedef OdSmartPtr<OdResBuf> OdResBufPtr;

// The extended data of the first decomposition application the object carries, tried in
// this order: "AcadAnnotativeDecomposition", "AcadAnnotativeMTextDecomposition",
// "AcadNonAnnoHatchDecomposition"; null without any.
OdResBufPtr odDbDecompositionXData(const OdDbObject* object);
// Readies a per-scale copy of a block reference for the scale: the copy's own annotation
// scales get the context, and each attribute (opened for write) switches to that scale and
// takes its fields from the context's data; a multiline attribute is marked with the
// application "AcadMAttdefInAnnoBlockDecomposition".
void odDbApplyScaleToCopyAttributes(OdDbBlockReference* copy, const OdDbObjectContext& context);
// Gives the reference (in a database) a copy of each attribute of the other one, in order: a
// copied reference does not take the attributes along.
void odDbCopyAttributes(const OdDbBlockReference* from, OdDbBlockReference* to);
// Turns a reference marked as a decomposition back into the object it stands for: the
// object's per-scale copies in the block become one object with one context data per scale,
// which takes the reference's identity; the block is erased. Answers whether it did; a copy
// without scale information leaves the reference and its block as they were. A restored
// reference gets the attributes of the first copy, each holding the data of its position in
// every copy. A reference that stands for a hatch of an older release becomes that hatch.
bool odDbRestoreDecomposition(OdDbBlockReference* reference);
