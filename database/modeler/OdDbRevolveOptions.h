// OdDbRevolveOptions: the parameters of a revolve beside its axis and angles: the draft and
// twist angles (radians) and whether the profile is closed to the axis.
#pragma once

struct OdDbRevolveOptions
{
  double draftAngle = 0.0;
  double twistAngle = 0.0;
  bool closeToAxis = false;
};
