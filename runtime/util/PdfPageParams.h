// PdfPageParams: paper size and margins of the PDF export's page set-up (millimetres by default).
#pragma once

class PdfPageParams
{
public:
  PdfPageParams() = default;  // A4: 210 x 297, no margins
  double paperWidth() const { return m_width; }
  double paperHeight() const { return m_height; }
  double leftMargin() const { return m_margins[0]; }
  double rightMargin() const { return m_margins[1]; }
  double topMargin() const { return m_margins[2]; }
  double bottomMargin() const { return m_margins[3]; }
  // Stores all six only when the size is positive, no margin is negative and each pair of margins
  // leaves a positive width or height; otherwise nothing changes.
  void set(double width, double height, double left, double right, double top, double bottom);
  // Multiplies every value by a factor above 1e-8; other factors change nothing.
  void scale(double factor);

private:
  double m_width = 210;
  double m_height = 297;
  double m_margins[4] = {0, 0, 0, 0};  // horizontal pair, then vertical pair
};
