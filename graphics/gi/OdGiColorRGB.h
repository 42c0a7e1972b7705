// OdGiColorRGB: a colour as red, green and blue factors (doubles, 1.0 full).
#pragma once

struct OdGiColorRGB
{
  double red = 0.0;
  double green = 0.0;
  double blue = 0.0;

  OdGiColorRGB() = default;
  OdGiColorRGB(double r, double g, double b) : red(r), green(g), blue(b) {}
  bool operator==(const OdGiColorRGB& other) const
  {
    return red == other.red && green == other.green && blue == other.blue;
  }
};
