// The laid-out form of a feature control frame for one annotation scale: its text items and
// the cell boundaries and half heights of its rows, kept by the frame until a change. Internal
// to database/.
#pragma once
#include "geometry/OdGePoint3d.h"
#include "graphics/gi/OdGiTextStyle.h"
#include "runtime/OdArray.h"
#include "runtime/OdString.h"

// One piece of text to draw: its style (font, height and the rest), its characters and its
// position in world coordinates, already in the frame's plane.
struct FcfTextItem
{
  OdGiTextStyle style;
  OdString text;
  OdGePoint3d position;
};

struct FcfLayout
{
  double scale = 1.0;  // the annotation scale it was built for
  OdArray<FcfTextItem> texts;
  // Per row, the x of its cell boundaries from left to right, in the frame's unrotated
  // coordinates (x and y the world axes through the location).
  OdArray<OdArray<double>> rowBoundaries;
  OdArray<double> rowHalfHeights;

  bool isBuilt() const { return !rowBoundaries.isEmpty(); }
  void empty()
  {
    texts.clear();
    rowBoundaries.clear();
    rowHalfHeights.clear();
  }
};
