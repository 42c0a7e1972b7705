// The scale information of a per-scale copy of an annotative object: the extension dictionary
// of the copy's layer holds the xrecord "ASDK_XREC_ANNO_SCALE_INFO" whose items are the
// annotation scale and the layer the object came from.
#pragma once
#include "database/objects/OdDbObjectId.h"
#include "runtime/OdSmartPtr.h"

class OdDbAnnotationScale;
typedef OdSmartPtr<OdDbAnnotationScale> OdDbAnnotationScalePtr;

// The first id of the xrecord found through the object's extension dictionary (the object
// opened for write, erased ones too), the second in *second when asked; the null id without
// the dictionary, the entry or items. An xrecord whose first id is null un-erases the object.
OdDbObjectId odDbReadAnnoScaleInfo(const OdDbObjectId& objectId, OdDbObjectId* second = nullptr);
// A new annotation scale for the scale that information names, or null. OdError 254 (not
// initialised yet) when the class is not registered.
OdDbAnnotationScalePtr odDbAnnoScaleFromInfo(const OdDbObjectId& objectId);
