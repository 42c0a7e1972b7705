// The media tables of the built-in plot devices.
#include "platform/paper/paper_media.h"
#include <vector>

namespace OdPaper
{
const char16_t kNoneDevice[] = u"None";
const char16_t kDwfDevice[] = u"DWF6 ePlot.pc3";

namespace
{
// Device "None", in list order.
const char16_t* const kNoneNames[] = {
    u"Letter_(8.50_x_11.00_Inches)", u"Legal_(8.50_x_14.0_Inches)",
    u"ANSI_A_(8.50_x_11.00_Inches)", u"ANSI_A_(11.00_x_8.50_Inches)",
    u"ANSI_B_(11.00_x_17.00_Inches)", u"ANSI_B_(17.00_x_11.00_Inches)",
    u"ANSI_C_(17.00_x_22.00_Inches)", u"ANSI_C_(22.00_x_17.00_Inches)",
    u"ANSI_D_(22.00_x_34.00_Inches)", u"ANSI_D_(34.00_x_22.00_Inches)",
    u"ANSI_E_(34.00_x_44.00_Inches)", u"ANSI_E_(44.00_x_34.00_Inches)",
    u"ARCH_C_(18.00_x_24.00_Inches)", u"ARCH_C_(24.00_x_18.00_Inches)",
    u"ARCH_D_(24.00_x_36.00_Inches)", u"ARCH_D_(36.00_x_24.00_Inches)",
    u"ARCH_E_(36.00_x_48.00_Inches)", u"ARCH_E_(48.00_x_36.00_Inches)",
    u"ARCH_E1_(30.00_x_42.00_Inches)", u"ARCH_E1_(42.00_x_30.00_Inches)",
    u"ISO_A4_(210.00_x_297.00_MM)", u"ISO_A4_(297.00_x_210.00_MM)",
    u"ISO_A3_(297.00_x_420.00_MM)", u"ISO_A3_(420.00_x_297.00_MM)",
    u"ISO_A2_(420.00_x_594.00_MM)", u"ISO_A2_(594.00_x_420.00_MM)",
    u"ISO_A1_(594.00_x_841.00_MM)", u"ISO_A1_(841.00_x_594.00_MM)",
    u"ISO_A0_(841.00_x_1189.00_MM)", u"ISO_A0_(1189.00_x_841.00_MM)",
    u"ISO_B5_(182.00_x_237.00_MM)", u"ISO_B5_(237.00_x_182.00_MM)",
    u"ISO_B4_(250.00_x_354.00_MM)", u"ISO_B4_(354.00_x_250.00_MM)",
    u"ISO_B2_(500.00_x_707.00_MM)", u"ISO_B2_(707.00_x_500.00_MM)",
    u"ISO_B1_(707.00_x_1000.00_MM)", u"ISO_B1_(1000.00_x_707.00_MM)",
    u"ISO_C5_(229.00_x_162.00_MM)", u"700mm_(700.00_x_1000.00_MM)",
    u"VGA_(480.00_x_640.00_Pixels)", u"XGA_(768.00_x_1024.00_Pixels)",
    u"Super_VGA_(600.00_x_800.00_Pixels)", u"XGA_Hi-Res_(1200.00_x_1600.00_Pixels)",
    u"Sun_Hi-Res_(1280.00_x_1600.00_Pixels)", u"Sun_Standard_(900.00_x_1152.00_Pixels)",
};

// Device "DWF6 ePlot.pc3", in list order (the B1 full-bleed row comes twice).
const char16_t* const kDwfNames[] = {
    u"ISO_full_bleed_B5_(250.00_x_176.00_MM)", u"ISO_full_bleed_B5_(176.00_x_250.00_MM)",
    u"ISO_full_bleed_B4_(353.00_x_250.00_MM)", u"ISO_full_bleed_B4_(250.00_x_353.00_MM)",
    u"ISO_full_bleed_B3_(500.00_x_353.00_MM)", u"ISO_full_bleed_B3_(353.00_x_500.00_MM)",
    u"ISO_full_bleed_B2_(707.00_x_500.00_MM)", u"ISO_full_bleed_B2_(500.00_x_707.00_MM)",
    u"ISO_full_bleed_B1_(1000.00_x_707.00_MM)", u"ISO_full_bleed_B1_(707.00_x_1000.00_MM)",
    u"ISO_full_bleed_B0_(1414.00_x_1000.00_MM)", u"ISO_full_bleed_B0_(1000.00_x_1414.00_MM)",
    u"ISO_full_bleed_A5_(210.00_x_148.00_MM)", u"ISO_full_bleed_A5_(148.00_x_210.00_MM)",
    u"ISO_full_bleed_2A0_(1189.00_x_1682.00_MM)", u"ISO_full_bleed_4A0_(1682.00_x_2378.00_MM)",
    u"ISO_full_bleed_A4_(297.00_x_210.00_MM)", u"ISO_full_bleed_A4_(210.00_x_297.00_MM)",
    u"ISO_full_bleed_A3_(420.00_x_297.00_MM)", u"ISO_full_bleed_A3_(297.00_x_420.00_MM)",
    u"ISO_full_bleed_A2_(594.00_x_420.00_MM)", u"ISO_full_bleed_A2_(420.00_x_594.00_MM)",
    u"ISO_full_bleed_A1_(841.00_x_594.00_MM)", u"ISO_full_bleed_A1_(594.00_x_841.00_MM)",
    u"ISO_full_bleed_A0_(841.00_x_1189.00_MM)", u"ISO_full_bleed_B1_(707.00_x_1000.00_MM)",
    u"ARCH_full_bleed_E1_(30.00_x_42.00_Inches)", u"ARCH_full_bleed_E_(36.00_x_48.00_Inches)",
    u"ARCH_full_bleed_D_(36.00_x_24.00_Inches)", u"ARCH_full_bleed_D_(24.00_x_36.00_Inches)",
    u"ARCH_full_bleed_C_(24.00_x_18.00_Inches)", u"ARCH_full_bleed_C_(18.00_x_24.00_Inches)",
    u"ARCH_full_bleed_B_(18.00_x_12.00_Inches)", u"ARCH_full_bleed_B_(12.00_x_18.00_Inches)",
    u"ARCH_full_bleed_A_(12.00_x_9.00_Inches)", u"ARCH_full_bleed_A_(9.00_x_12.00_Inches)",
    u"ANSI_full_bleed_F_(28.00_x_40.00_Inches)", u"ANSI_full_bleed_E_(34.00_x_44.00_Inches)",
    u"ANSI_full_bleed_D_(34.00_x_22.00_Inches)", u"ANSI_full_bleed_D_(22.00_x_34.00_Inches)",
    u"ANSI_full_bleed_C_(22.00_x_17.00_Inches)", u"ANSI_full_bleed_C_(17.00_x_22.00_Inches)",
    u"ANSI_full_bleed_B_(17.00_x_11.00_Inches)", u"ANSI_full_bleed_B_(11.00_x_17.00_Inches)",
    u"ANSI_full_bleed_A_(11.00_x_8.50_Inches)", u"ANSI_full_bleed_A_(8.50_x_11.00_Inches)",
    u"ISO_expand_A0_(841.00_x_1189.00_MM)", u"ISO_A0_(841.00_x_1189.00_MM)",
    u"ISO_expand_A1_(841.00_x_594.00_MM)", u"ISO_expand_A1_(594.00_x_841.00_MM)",
    u"ISO_A1_(841.00_x_594.00_MM)", u"ISO_A1_(594.00_x_841.00_MM)",
    u"ISO_expand_A2_(594.00_x_420.00_MM)", u"ISO_expand_A2_(420.00_x_594.00_MM)",
    u"ISO_A2_(594.00_x_420.00_MM)", u"ISO_A2_(420.00_x_594.00_MM)",
    u"ISO_expand_A3_(420.00_x_297.00_MM)", u"ISO_expand_A3_(297.00_x_420.00_MM)",
    u"ISO_A3_(420.00_x_297.00_MM)", u"ISO_A3_(297.00_x_420.00_MM)",
    u"ISO_expand_A4_(297.00_x_210.00_MM)", u"ISO_expand_A4_(210.00_x_297.00_MM)",
    u"ISO_A4_(297.00_x_210.00_MM)", u"ISO_A4_(210.00_x_297.00_MM)",
    u"ARCH_expand_E1_(30.00_x_42.00_Inches)", u"ARCH_E1_(30.00_x_42.00_Inches)",
    u"ARCH_expand_E_(36.00_x_48.00_Inches)", u"ARCH_E_(36.00_x_48.00_Inches)",
    u"ARCH_expand_D_(36.00_x_24.00_Inches)", u"ARCH_expand_D_(24.00_x_36.00_Inches)",
    u"ARCH_D_(36.00_x_24.00_Inches)", u"ARCH_D_(24.00_x_36.00_Inches)",
    u"ARCH_expand_C_(24.00_x_18.00_Inches)", u"ARCH_expand_C_(18.00_x_24.00_Inches)",
    u"ARCH_C_(24.00_x_18.00_Inches)", u"ARCH_C_(18.00_x_24.00_Inches)",
    u"ANSI_expand_E_(34.00_x_44.00_Inches)", u"ANSI_E_(34.00_x_44.00_Inches)",
    u"ANSI_expand_D_(34.00_x_22.00_Inches)", u"ANSI_expand_D_(22.00_x_34.00_Inches)",
    u"ANSI_D_(34.00_x_22.00_Inches)", u"ANSI_D_(22.00_x_34.00_Inches)",
    u"ANSI_expand_C_(22.00_x_17.00_Inches)", u"ANSI_expand_C_(17.00_x_22.00_Inches)",
    u"ANSI_C_(22.00_x_17.00_Inches)", u"ANSI_C_(17.00_x_22.00_Inches)",
    u"ANSI_expand_B_(17.00_x_11.00_Inches)", u"ANSI_expand_B_(11.00_x_17.00_Inches)",
    u"ANSI_B_(17.00_x_11.00_Inches)", u"ANSI_B_(11.00_x_17.00_Inches)",
    u"ANSI_expand_A_(11.00_x_8.50_Inches)", u"ANSI_expand_A_(8.50_x_11.00_Inches)",
    u"ANSI_A_(11.00_x_8.50_Inches)", u"ANSI_A_(8.50_x_11.00_Inches)",
};

bool contains(const std::u16string& text, const char16_t* part) { return text.find(part) != std::u16string::npos; }
bool startsWith(const std::u16string& text, const char16_t* part) { return text.rfind(part, 0) == 0; }

void setMargins(Media& media, double left, double bottom, double right, double top)
{
  media.left = left;
  media.bottom = bottom;
  media.right = right;
  media.top = top;
}

// Margins of device "None": Letter and Legal a quarter inch round; ANSI and ARCH a quarter
// inch at the sides and three quarters at top and bottom; ISO and 700 mm 7.5 mm at the sides
// and 20 mm at top and bottom; screen sizes none.
void noneMargins(Media& media)
{
  if (media.units == kPixels) return setMargins(media, 0.0, 0.0, 0.0, 0.0);
  if (media.units == kMillimeters) return setMargins(media, 7.5, 20.0, 7.5, 20.0);
  if (startsWith(media.canonicalName, u"Letter") || startsWith(media.canonicalName, u"Legal"))
    return setMargins(media, 0.25, 0.25, 0.25, 0.25);
  setMargins(media, 0.25, 0.75, 0.25, 0.75);
}

// Margins of the DWF device by family; its device description holds them in single precision.
void dwfMargins(Media& media)
{
  auto single = [](double value) { return double(float(value)); };
  const bool metric = media.units == kMillimeters;
  const double s = metric ? single(5.79375) : single(0.2281);
  if (contains(media.canonicalName, u"full_bleed")) {
    const double m = metric ? single(0.79375) : single(0.03125);
    return setMargins(media, m, m, m, m);
  }
  double far = 0.0;
  if (contains(media.canonicalName, u"expand"))
    far = metric ? single(10.79375) : single(0.42495);
  else
    far = metric ? single(17.79375) : single(0.70054);
  setMargins(media, s, s, far, far);
}

template <std::size_t N>
std::vector<Media> buildTable(const char16_t* const (&names)[N], void (*margins)(Media&))
{
  std::vector<Media> table;
  table.reserve(N);
  for (const char16_t* name : names) {
    Media media;
    media.canonicalName = name;
    media.localName = name;
    for (char16_t& c : media.localName)
      if (c == u'_') c = u' ';
    parseMediaName(media.canonicalName, media.width, media.height, media.units);
    margins(media);
    table.push_back(media);
  }
  return table;
}

MediaTable tableOf(const std::vector<Media>& rows) { return MediaTable{rows.data(), rows.size()}; }

// A decimal number of digits with an optional fraction, read from the position on; the
// position moves past it. False when no digit is there.
bool readNumber(const std::u16string& text, std::size_t& at, double& value)
{
  double whole = 0.0, scale = 1.0;
  bool any = false, fraction = false;
  for (; at < text.size(); ++at) {
    const char16_t c = text[at];
    if (c >= u'0' && c <= u'9') {
      any = true;
      if (fraction) {
        scale /= 10.0;
        whole += (c - u'0') * scale;
      } else {
        whole = whole * 10.0 + (c - u'0');
      }
    } else if (c == u'.' && !fraction) {
      fraction = true;
    } else {
      break;
    }
  }
  value = whole;
  return any;
}

bool readText(const std::u16string& text, std::size_t& at, const char16_t* part)
{
  const std::u16string wanted(part);
  if (text.compare(at, wanted.size(), wanted) != 0) return false;
  at += wanted.size();
  return true;
}
}  // namespace

bool parseMediaName(const std::u16string& canonicalName, double& width, double& height, int& units)
{
  const std::size_t open = canonicalName.rfind(u'(');
  if (open == std::u16string::npos) return false;
  std::size_t at = open + 1;
  double w = 0.0, h = 0.0;
  if (!readNumber(canonicalName, at, w) || !readText(canonicalName, at, u"_x_") || !readNumber(canonicalName, at, h) ||
      !readText(canonicalName, at, u"_"))
    return false;
  int u = 0;
  if (readText(canonicalName, at, u"Inches"))
    u = kInches;
  else if (readText(canonicalName, at, u"MM"))
    u = kMillimeters;
  else if (readText(canonicalName, at, u"Pixels"))
    u = kPixels;
  else
    return false;
  if (!readText(canonicalName, at, u")") || at != canonicalName.size()) return false;
  width = w;
  height = h;
  units = u;
  return true;
}

MediaTable builtInMedia(const std::u16string& device)
{
  if (device == kNoneDevice) {
    static const std::vector<Media> rows = buildTable(kNoneNames, noneMargins);
    return tableOf(rows);
  }
  if (device == kDwfDevice) {
    static const std::vector<Media> rows = buildTable(kDwfNames, dwfMargins);
    return tableOf(rows);
  }
  return MediaTable();
}

const Media* findMedia(const MediaTable& table, const std::u16string& canonicalName)
{
  for (const Media& media : table)
    if (media.canonicalName == canonicalName) return &media;
  return nullptr;
}
}  // namespace OdPaper
