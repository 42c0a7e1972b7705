// The round-trip record of an inverted clip: files know only clips that keep the inside, so an
// inverted clip is saved as its keyhole boundary (the outside as one polygon) and its true
// boundary goes to the xrecord "ACAD_XREC_ROUNDTRIP" of the object's extension dictionary,
// from which loading restores it. Internal to database/.
#pragma once
#include "geometry/OdGeArrays.h"

class OdDbObject;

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
