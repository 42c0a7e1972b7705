// OdGiEdgeStyle: the shared copy and comparison.
#include "runtime/gi/OdGiEdgeStyle.h"

#include "runtime/OdRxClass.h"

// Copies and compares edge styles purely through the virtual accessors, so source and target may
// be different implementations. The comparison covers the same properties as the copy, so a
// property added to the class has to be added to both functions.
KIT_RX_DEFINE(OdGiEdgeStyle, OdRxObject);

OdGiEdgeStyle& OdGiEdgeStyle::set(const OdGiEdgeStyle& other)
{
  setEdgeModel(other.edgeModel());
  setEdgeStyles(other.edgeStyles());
  setIntersectionColor(other.intersectionColor());
  setObscuredColor(other.obscuredColor());
  setObscuredLinetype(other.obscuredLinetype());
  setCreaseAngle(other.creaseAngle());
  // With enable false the value is copied without switching its modifier on; the modifiers
  // themselves are copied further down.
  setEdgeColor(other.edgeColor(), false);
  setEdgeOpacityLevel(other.edgeOpacityLevel(), false);
  setEdgeWidth(other.edgeWidth(), false);
  setEdgeOverhang(other.edgeOverhang(), false);
  setEdgeJitter(other.edgeJitter(), false);
  setSilhouetteColor(other.silhouetteColor());
  setSilhouetteWidth(other.silhouetteWidth());
  setHaloGap(other.haloGap(), false);
  setIsolineCount(other.isolineCount());
  setHidePrecision(other.hidePrecision());
  setEdgeStyleApply(other.edgeStyleApply());
  setIntersectionLinetype(other.intersectionLinetype());
  // Has to follow the setters that take enable, since those may change modifier bits. If other has
  // modifiers 12 (kEdgeWidth and kEdgeColor), this call leaves 12 whatever those setters did.
  setEdgeModifiers(other.edgeModifiers());
  return *this;
}

bool OdGiEdgeStyle::isEqualStyle(const OdGiEdgeStyle& o) const
{
  // Doubles are compared exactly, without a tolerance, and colours by their color() value. Styles
  // that differ only in a modifier bit are unequal.
  return edgeModel() == o.edgeModel() && edgeStyles() == o.edgeStyles() &&
         intersectionColor().color() == o.intersectionColor().color() &&
         obscuredColor().color() == o.obscuredColor().color() && obscuredLinetype() == o.obscuredLinetype() &&
         creaseAngle() == o.creaseAngle() && edgeColor().color() == o.edgeColor().color() &&
         edgeOpacityLevel() == o.edgeOpacityLevel() && edgeWidth() == o.edgeWidth() &&
         edgeOverhang() == o.edgeOverhang() && edgeJitter() == o.edgeJitter() &&
         silhouetteColor().color() == o.silhouetteColor().color() && silhouetteWidth() == o.silhouetteWidth() &&
         haloGap() == o.haloGap() && isolineCount() == o.isolineCount() && hidePrecision() == o.hidePrecision() &&
         edgeStyleApply() == o.edgeStyleApply() && intersectionLinetype() == o.intersectionLinetype() &&
         edgeModifiers() == o.edgeModifiers();
}
