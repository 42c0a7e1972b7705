// Which per-scale record an annotative object is drawn with. Internal to database/.
#pragma once
#include "runtime/OdSmartPtr.h"

class OdDbObject;
class OdDbObjectContext;
class OdDbObjectContextData;
class OdGiCommonDraw;
typedef OdSmartPtr<OdDbObjectContext> OdDbObjectContextPtr;
typedef OdSmartPtr<OdDbObjectContextData> OdDbObjectContextDataPtr;

// The annotation scale of the viewport a viewport draw draws into, or null: not a viewport
// draw, a viewport without a scale, or a viewport object that is not a paper-space viewport
// (strict: which throws OdError_NotThatKindOfClass when it opens).
OdDbObjectContextPtr odDbViewportAnnotationScale(OdGiCommonDraw* draw, bool strict);

// The context data of the annotation scale of the draw: a display draw (regeneration type up
// to the render command) of a paper-space viewport with TILEMODE 0 takes that viewport's scale,
// otherwise (or when it names none) the drawing's current one. Without data for that scale the
// default data stand in when the object is shown at every scale (ANNOALLVISIBLE in model
// space, the layout's setting in paper space, the object's own visible-at-all-scales flag, or
// a draw that is not for display). False: the object is not drawn. strict: a viewport object
// or a current scale of another class throws OdError_NotThatKindOfClass instead of counting as
// none.
bool odDbContextDataForDraw(OdGiCommonDraw* draw, const OdDbObject* object, bool strict, OdDbObjectContextDataPtr& found);
