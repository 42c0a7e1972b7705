// The per-scale context data of an annotative feature control frame. Internal to database/.
#pragma once
#include "runtime/OdSmartPtr.h"

class OdDbFcf;
class OdDbFcfObjectContextData;
typedef OdSmartPtr<OdDbFcfObjectContextData> OdDbFcfObjectContextDataPtr;

// The context data of the current annotation scale (else the default one) of an annotative
// frame; null for a frame that is not annotative or has none. Context data of another class
// throw OdError_NotThatKindOfClass.
OdDbFcfObjectContextDataPtr odDbFcfCurrentContextData(const OdDbFcf* frame);
// The scale of the context data; 1 when it gives none.
double odDbFcfContextScale(const OdDbFcfObjectContextData* data);
