// The box a plain curve entity draws within, told without drawing it: what a measuring pass
// needs to pass over an entity that cannot move the bounds it has measured. Internal to
// database/.
#pragma once

class OdDbEntity;
class OdGeExtents3d;

// For a line, circle, arc, ellipse, 3D face or lightweight polyline without widths, drawn at
// the top of a space (not inside a reference) with a linetype of dashes only, and for a
// reference without attributes of a block of such curves: a box in world coordinates that holds
// every point its draw gives, its thickness and the dashes of its linetype included, and true.
// A block's box is kept with the change count it was measured at. metAxes: the axes (x 1, y 2,
// z 4) along which no point drawn lies beyond the box's bounds, exactly: a flat side, and every
// side of a solid line, 3D face or polyline of straight segments in the xy plane (none of a
// thick entity); of a reference, z when every point it draws has z 0. False for any other
// entity, which is then drawn to be measured.
bool odDbDrawnWithin(const OdDbEntity* entity, OdGeExtents3d& box, unsigned& metAxes);
