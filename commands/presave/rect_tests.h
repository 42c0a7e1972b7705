// Plane tests in x and y of the region filter: points and segments against rectangles given
// as (xmin, ymin, xmax, ymax), corners never reordered, every comparison exact.
#pragma once

struct presave_rect
{
  double xmin, ymin, xmax, ymax;
};

// Boundaries included; z is ignored.
bool point_in_rect(double x, double y, double z, const presave_rect& rect);
bool rect_in_rect(double ax1, double ay1, double ax2, double ay2, const presave_rect& rect);
// 0 the segments P1P2 and P3P4 do not meet, 2 parallel and not kept apart, 1 they cross at
// (x, y).
int segment_intersection(double x1, double y1, double x2, double y2, double x3, double y3, double x4,
                         double y4, double& x, double& y);
// The crossing of the two infinite lines; 0 when they are parallel.
int line_intersection(double x1, double y1, double x2, double y2, double x3, double y3, double x4, double y4,
                      double& x, double& y);
// For a segment whose ends both lie outside the rectangle: 2 with both crossings (or both
// ends of an edge the segment runs along), else the count found (0 or 1).
int segment_rect_crossings(double x1, double y1, double x2, double y2, const presave_rect& rect,
                           double first[2], double second[2]);
// Whether an entity's extents rectangle reaches the region: a rectangle of zero width or
// height is tested as a segment (its ends or its crossings); else a corner of either lies
// in the other, or their edges cross (their x and y ranges overlap).
bool rects_overlap(const presave_rect& region, const presave_rect& other);
