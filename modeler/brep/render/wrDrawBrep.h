// wrDrawBrep: the isoline pass of the B-rep renderer. Each face on a circular cylinder or cone
// gets its rulings (lines of constant angle), each face on a sphere its meridians and
// parallels, clipped to the face's boundary; planes get none. The face's colour is set and
// its marker is 4k + 5 (k its 0-based place in the B-rep's face order). The face's edges are
// sampled to clip the isolines but not drawn. A face whose boundary the model cannot evaluate
// (an edge on an intcurve, say) or whose surface is of another kind gets no isolines; the rest
// draw.
#pragma once

class OdBrBrep;
class OdGiCommonDraw;

class wrDrawBrep
{
public:
  // uCount: the parallels of spheres with explicit counts; vCount: the rulings and meridians
  // (without explicit counts a sphere gets vCount / 2 - vCount / 10 + 1 parallels).
  wrDrawBrep(int uCount, int vCount, bool explicitCounts, bool wireFlag);
  // Draws the isolines; a null context draws nothing. Errors of a face end the pass quietly
  // (what was drawn stays). Returns the count of faces left without isolines for want of an
  // evaluable boundary or surface (planes not counted).
  int draw(const OdBrBrep& brep, OdGiCommonDraw* context) const;

private:
  int m_uCount;
  int m_vCount;
  bool m_explicitCounts;
  bool m_wireFlag;  // carried for the surface wrappers; no drawing reads it
};
