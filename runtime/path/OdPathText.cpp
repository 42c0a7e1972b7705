// Path text helpers.
#include "runtime/path/OdPathText.h"

bool odNormalizePath(OdString& path)
{
  // Repeated, so that runs such as "\.\.\" lose every dot segment.
  while (path.replace(u"\\.\\", u"\\") > 0) {
  }
  for (;;) {
    const int r = path.find(u"\\..\\");
    if (r < 0) return true;
    int i = r - 1;
    while (i >= 0 && path.getAt(i) != u'\\') --i;
    if (i < 0) return false;
    path.deleteChars(i, r - i + 3);
  }
}

// End of the segment that starts at `start`: the next backslash, or -1 at the end of the text.
static int segmentEnd(const OdString& path, int start)
{
  return path.find(u'\\', start);
}

static bool sameSegment(const OdString& a, int aStart, int aEnd, const OdString& b, int bStart, int bEnd)
{
  const int aLen = (aEnd < 0 ? a.getLength() : aEnd) - aStart;
  const int bLen = (bEnd < 0 ? b.getLength() : bEnd) - bStart;
  if (aLen != bLen) return false;
  for (int k = 0; k < aLen; ++k)
    if (a.getAt(aStart + k) != b.getAt(bStart + k)) return false;
  return true;
}

bool odRelativePath(const OdString& base, const OdString& target, OdString& relative)
{
  if (base.isEmpty() || target.isEmpty()) return false;
  int a = 0, b = 0;  // starts of the segments being compared
  int g = -1, h = -1;
  bool first = true;
  for (;;) {
    const int ea = segmentEnd(base, a);
    const int eb = segmentEnd(target, b);
    if (!sameSegment(base, a, ea, target, b, eb)) {
      if (first) return false;  // no common root
      g = a;
      h = b;
      break;
    }
    first = false;
    if (ea < 0) {  // the base ran out: the rest of the target follows its last matched separator
      g = a - 1;
      h = eb;
      break;
    }
    if (eb < 0) {  // the target ran out inside the base
      g = ea + 1;
      h = -1;
      break;
    }
    a = ea + 1;
    b = eb + 1;
  }
  OdString result;
  while (g >= 0 && g < base.getLength() - 1) {
    g = base.find(u'\\', g + 1);
    result += u"..\\";
  }
  if (result.isEmpty()) result = u".\\";
  if (h >= 0) {
    if (h < target.getLength() && target.getAt(h) == u'\\') ++h;
    result += target.mid(h);
  }
  if (result.getAt(result.getLength() - 1) != u'\\') result += u'\\';
  relative = result;
  return true;
}

OdString odPathFileName(const OdString& path)
{
  int cut = -1;
  for (int i = 0; i < path.getLength(); ++i) {
    const OdChar c = path.getAt(i);
    if (c == OdChar('\\') || c == OdChar('/') || c == OdChar(':')) cut = i;
  }
  return path.mid(cut + 1);
}

OdString odPathFileBase(const OdString& path)
{
  OdString name = odPathFileName(path);
  const int dot = name.reverseFind(OdChar('.'));
  return dot < 0 ? name : name.left(dot);
}
