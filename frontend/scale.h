// The drawing scale that follows the pre-save pass: "/SCALE=" multiplies model space by a
// factor about the origin, "/UNITS=" sets the drawing's length units.
#pragma once

class OdDbDatabase;
class OdDbObjectId;

// Sets LTSCALE to the factor (its setter refuses a factor not above 0 with
// OdError_InvalidSysvarValue before anything changes) and LUNITS to units when it is 1 to 5,
// then scales every entity of model space, from the last to the first. Block definitions and
// paper space are left alone: a block reference scales through its insertion point and scale
// factors.
void scale_drawing(OdDbDatabase* database, double factor, int units);
// Multiplies the lengths of one entity by the factor by the rule of its class; angles,
// normals, directions, ratios, bulges and width factors stay. Classes without a rule (MText,
// dimensions, hatches, solids, faces, proxies and others) keep their geometry.
void scale_entity(const OdDbObjectId& id, double factor);
