// The round-trip record of an inverted clip: files know only clips that keep the inside, so an
// inverted clip is saved as its keyhole boundary (the outside as one polygon) and its true
// boundary goes to the xrecord "ACAD_XREC_ROUNDTRIP" of the object's extension dictionary,
// from which loading restores it. Internal to database/.
#pragma once
#include "geometry/OdGeArrays.h"
#include "runtime/OdSmartPtr.h"

class OdDbBlockReference;
class OdDbEntity;
class OdDbObject;
class OdDbSpatialFilter;
class OdGeExtents3d;
class OdGeMatrix3d;
class OdGePoint2d;

// False, writing nothing, with fewer than 2 true points or fewer than 3 keyhole points; else
// the record (made when missing, merge style 1) holds 102 "ACAD_INVERTEDCLIP_ROUNDTRIP", the
// true points as 10 groups, 102 "ACAD_INVERTEDCLIP_ROUNDTRIP_COMPARE" and the keyhole's.
bool odDbWriteInvertedClipRoundTrip(OdDbObject* object, const OdGePoint2dArray& boundary,
                                    const OdGePoint2dArray& keyhole);
// Reads and removes the record (and an extension dictionary it leaves empty). Mode 1: the
// true points go to out and the compare points must equal reference; mode 0 the other way
// round. True when the record was there, matched and gave points.
bool odDbReadInvertedClipRoundTrip(OdDbObject* object, const OdGePoint2dArray& reference, int mode,
                                   OdGePoint2dArray& out);

// The keyhole of a hole polygon (two points stand for their rectangle) in the rectangle
// (minimum, maximum): the rectangle with the hole cut out, joined to the rectangle's nearest
// edge by a bridge 4e-5 wide, appended to out. True when it is a usable polygon (more than two
// points, no crossing edges); false, with out possibly grown, otherwise, also for an empty
// hole or a rectangle without width or height.
bool odDbBuildKeyholeBoundary(const OdGePoint2dArray& hole, const OdGePoint2d& minimum, const OdGePoint2d& maximum,
                              OdGePoint2dArray& out);
// The block reference whose extension dictionary's "ACAD_FILTER" holds the filter, with its
// block transform; false when a link of that chain is missing or of another kind.
bool odDbFindClipOwner(const OdDbSpatialFilter* filter, OdGeMatrix3d& blockTransform,
                       OdSmartPtr<OdDbBlockReference>* owner = nullptr);
// The entity's drawn extents with no clip applied, padded: by 5 percent of their size on
// each side, or by 1e10 when it draws rays or construction lines; nothing drawn gives the
// origin. True when the extents are valid.
bool odDbExtentsWithoutClip(const OdDbEntity* entity, OdGeExtents3d& extents);
