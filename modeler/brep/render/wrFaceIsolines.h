// wrFaceIsolines: the isoline pass of the B-rep renderer. Each face on a cylinder or cone (circular
// or elliptical) gets its rulings (lines of constant angle), each face on a sphere its meridians
// and parallels, each face on a torus its circles round the tube and about the axis (as many
// each way; none on a face whose loop runs round the tube or across its inner equator), each
// face on a spline surface its iso-curves of constant u and of constant v, spread evenly over
// the box of its loops (round the turn in a closed direction) and sampled to the curve
// deviation, all clipped to the face's boundary; planes get none. The face's colour is set and
// its marker is 4k + 5 (k its 0-based place in the B-rep's face order). The face's edges are
// sampled to clip the isolines but not drawn. A face whose boundary the model cannot evaluate
// (an edge on an intcurve, say) or fails on, or whose surface is of another kind, gets no
// isolines; the rest draw.
#pragma once

class OdBrBrep;
class OdGiCommonDraw;

class wrFaceIsolines
{
public:
  // uCount: the parallels of spheres and the circles about a torus's axis with explicit counts;
  // vCount: the rulings, meridians and circles round a torus's tube (without explicit counts a
  // sphere gets vCount / 2 - vCount / 10 + 1 parallels, a torus vCount circles each way).
  wrFaceIsolines(int uCount, int vCount, bool explicitCounts, bool wireFlag);
  // Draws the isolines; a null context draws nothing. Returns the count of faces skipped for
  // want of an evaluable boundary or surface or for an error of the model (planes not counted;
  // what a failing face drew before the error stays).
  int draw(const OdBrBrep& brep, OdGiCommonDraw* context) const;

private:
  int m_uCount;
  int m_vCount;
  bool m_explicitCounts;
  bool m_wireFlag;  // carried for the surface wrappers; no drawing reads it
};
