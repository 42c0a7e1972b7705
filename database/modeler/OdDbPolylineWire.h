// 3D polylines that procedural surfaces store as ACIS wire bodies: the SAT text of version 400
// written for a polyline, and the polyline rebuilt from the edges of such a body. Internal to
// database/.
#pragma once
#include <string>
#include "database/entities/OdDbEntity.h"
#include "runtime/OdResult.h"

class OdDb3dPolyline;
class OdModelerGeometry;

// The wire body of the polyline as SAT text: a simple polyline one straight edge between each
// pair of its simple vertices (the first again at the end when it is closed); a quadratic or
// cubic spline-fit one a single B-spline edge of that degree on its control vertices. 5 when
// it has fewer than two such vertices (one vertex makes no edge) or a spline of too few
// control points for its degree.
OdResult odDbPolylineToSatWire(const OdDb3dPolyline* polyline, std::string& sat);

// The curve that a wire body makes: of straight and circular edges, chained end to end, a 3D
// polyline for code 16, a lightweight polyline (arcs as bulges) for the others; with a NURBS
// edge, a spline of the first one. Null when the edges do not chain into one run, when the
// body has no edges, or when an edge is on another curve.
OdDbEntityPtr odDbCurveFromSatWire(const OdModelerGeometry* body, int code);
