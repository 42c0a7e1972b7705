// OdShxInterpreter: shape commands, subshapes and the recorder of polylines and box.
#include "fonts/shx/OdShxInterpreter.h"

#include "fonts/shx/OdShxFont.h"
#include "fonts/shx/OdShxGlyph.h"
#include "runtime/OdError_InvalidIndex.h"

namespace {
// Unit vectors of the 16 vector directions.
const double kDirX[16] = {1, 1, 1, 0.5, 0, -0.5, -1, -1, -1, -1, -1, -0.5, 0, 0.5, 1, 1};
// Read together with kDirX under one index. The longer component of each pair is 1, so a length is
// not a true distance: length 3 in direction 2 moves 3 in x and 3 in y.
const double kDirY[16] = {0, 0.5, 1, 1, 1, 1, 1, 0.5, 0, -0.5, -1, -1, -1, -1, -1, -0.5};
}  // namespace

OdShxInterpreter::OdShxInterpreter(const OdUInt8* bytes, OdUInt32 count, bool includePenUps)
    : m_bytes(bytes), m_count(count), m_includePenUps(includePenUps), m_polyline(10, -100)
{
}

OdUInt8 OdShxInterpreter::read8()
{
  if (m_readPos < 0 || OdUInt32(m_readPos) >= m_count) throw OdError_InvalidIndex();
  return m_bytes[m_readPos++];
}

// Low byte first, so 0x34 0x12 gives 0x1234. The reads stand in two statements because the
// operands of | have no fixed order of evaluation.
OdUInt16 OdShxInterpreter::read16()
{
  OdUInt16 low = read8();
  return OdUInt16(low | (read8() << 8));
}

// The tests are independent, without else: the box starts inverted at 1e50 and -1e50, and its
// first point has to set both corners.
void OdShxInterpreter::extendBox(double x, double y)
{
  if (x < boxMin.x) boxMin.x = x;
  if (y < boxMin.y) boxMin.y = y;
  if (x > boxMax.x) boxMax.x = x;
  if (y > boxMax.y) boxMax.y = y;
}

// Ends the pending polyline and starts another at the current position, even with the pen up.
// Unless pen-ups are included, lineTo then adds nothing and flush drops the lone point.
void OdShxInterpreter::beginSegment()
{
  if (recordExtents && (m_penDown || m_includePenUps)) extendBox(position.x, position.y);
  if (recordPoints) {
    flush();
    m_polyline.append(OdGePoint3d(position.x, position.y, 0.0));
  }
}

void OdShxInterpreter::lineTo()
{
  if (!(m_penDown || m_includePenUps)) return;
  if (recordExtents) extendBox(position.x, position.y);
  if (recordPoints) m_polyline.append(OdGePoint3d(position.x, position.y, 0.0));
}

void OdShxInterpreter::flush()
{
  OdUInt32 n = m_polyline.length();
  if (n > 1) {
    drewSomething = true;
    if (storeGeometry && target) {
      target->contours.startContour();
      const OdGePoint3d* p = m_polyline.getPtr();
      for (OdUInt32 i = 0; i < n; ++i) target->contours.addPoint(p[i]);
    }
  }
  if (n) m_polyline.clear();
}

OdResult OdShxInterpreter::run(const OdShxFont* font, OdUInt16 code, OdGePoint2d& endPosition,
                               bool skipVerticalCommands)
{
  const OdShxShapeEntry* entry = font->findShape(code);
  // Returns before the depth, pen or cursor changes. A top shape enters at depth 0 and a subshape
  // three levels down at depth 3, the last that passes.
  if (!entry || m_depth > 3) return eKeyNotFound;
  ++m_depth;
  // Each shape starts with the pen down, subshapes too; when one returns, its caller goes on with
  // the pen as it was left.
  m_penDown = true;
  m_readPos = entry->offset;
  while (read8() != 0) {
  }
  OdResult result = eOk;
  OdUInt8 command = read8();
  while (command != 0) {
    result = execute(font, command, skipVerticalCommands);
    command = read8();
    if (result != eOk) break;
  }
  endPosition = position;
  // No later beginSegment would store the last polyline of the top shape, so it is stored here.
  flush();
  --m_depth;
  return result;
}

// Command 0x41 is length 4 in direction 1, which is (4, 2) before scaling. Each vector becomes a
// contour of its own, since beginSegment flushes the one before.
void OdShxInterpreter::vector(OdUInt8 command)
{
  int length = command >> 4;
  int direction = command & 15;
  beginSegment();
  position.x += kDirX[direction] * length * scaleX;
  position.y += kDirY[direction] * length * scaleY;
  lineTo();
}

OdResult OdShxInterpreter::execute(const OdShxFont* font, OdUInt8 command, bool skipVertical)
{
  if (--*m_budget < 0) return eKeyNotFound;
  switch (command) {
    case 1: m_penDown = true; break;
    case 2: m_penDown = false; break;
    case 3: {
      // A divisor of 0 is ignored: the scale stays finite.
      OdUInt8 n = read8();
      if (n) {
        scaleX /= n;
        scaleY /= n;
      }
      break;
    }
    case 4: {
      OdUInt8 n = read8();
      scaleX *= n;
      scaleY *= n;
      break;
    }
    case 5: m_positionStack.push_back(position); break;
    case 6:
      if (!m_positionStack.empty()) {
        position = m_positionStack.back();
        m_positionStack.pop_back();
      }
      break;
    case 7: return subshape(font);
    case 8: {
      double dx = OdInt8(read8()) * scaleX;
      double dy = OdInt8(read8()) * scaleY;
      beginSegment();
      position.x += dx;
      position.y += dy;
      lineTo();
      break;
    }
    case 9: {
      // One beginSegment for the whole list makes it a single polyline. Only a pair of two zeros
      // ends it: (0, 5) is a plain vertical move.
      beginSegment();
      for (;;) {
        OdInt8 bx = OdInt8(read8());
        OdInt8 by = OdInt8(read8());
        if (bx == 0 && by == 0) break;
        position.x += bx * scaleX;
        position.y += by * scaleY;
        lineTo();
      }
      break;
    }
    case 10: {
      OdUInt8 radius = read8();
      OdUInt8 spec = read8();
      octantArc(0, 0, radius, spec);
      break;
    }
    case 11: {
      OdUInt8 startOffset = read8();
      OdUInt8 endOffset = read8();
      OdUInt8 high = read8();
      OdUInt8 low = read8();
      OdUInt8 spec = read8();
      octantArc(startOffset, endOffset, high * 256.0 + low, spec);
      break;
    }
    case 12: bulgeArc(); break;
    case 13:
      while (bulgeArc()) {
        if (--*m_budget < 0) return eKeyNotFound;
      }
      break;
    case 14:
      if (!(props.flags & OdCharDrawProps::kVertical) || skipVertical) skipCommand();
      break;
    default: vector(command); break;
  }
  return eOk;
}

OdResult OdShxInterpreter::subshape(const OdShxFont* font)
{
  OdGePoint2d end;
  if (fontFlags & 1) {
    OdUInt16 code = read8();
    const bool extended = code == 0;
    double savedX = scaleX, savedY = scaleY;
    OdGePoint2d savedPosition = position;
    // Code 0 introduces the long form: two code bytes, high first, then a signed offset in x and y
    // and a signed width and height.
    if (extended) {
      code = OdUInt16(read8() << 8);
      code = OdUInt16(code | read8());
      double ox = OdInt8(read8());
      double oy = OdInt8(read8());
      position.x += ox;
      position.y += oy;
      OdUInt8 height = font->characterHeight();
      OdInt8 width = OdInt8(read8());
      OdInt8 tall = OdInt8(read8());
      if (height != 0) {
        // Width 8 at character height 16 gives 0.5. The cast keeps this from being an integer
        // division, which would give 0.
        scaleX = double(width) / height;
        scaleY = double(tall) / height;
      }
    }
    // Taken after the operands are read, as run moves the cursor into the other shape; restoring
    // it resumes at the next command.
    OdInt32 saved = m_readPos;
    OdResult result = run(font, code, end, extended);
    const OdShxFont* companion = font->companionFont();
    if (result != eOk && companion) {
      OdShxInterpreter other(companion->bytes(), companion->byteCount(), m_includePenUps);
      other.props = props;
      other.recordPoints = recordPoints;
      other.storeGeometry = storeGeometry;
      other.target = target;
      other.fontFlags = OdInt32(companion->getFlags());
      other.position = position;
      // Brings the companion's shape to this font's size: above heights of 21 here and 14 there
      // give 1.5.
      double ratio = font->aboveHeight() / companion->aboveHeight();
      other.scaleX = scaleX * ratio;
      other.scaleY = scaleY * ratio;
      other.m_budget = m_budget;
      OdGePoint2d otherEnd;
      result = other.run(companion, code, otherEnd, extended);
      position = otherEnd;
    }
    m_readPos = saved;
    if (extended) {
      scaleX = savedX;
      scaleY = savedY;
      position = savedPosition;
    }
    return result;
  }
  OdUInt16 code = read8();
  if (fontFlags & 2) code = OdUInt16((code << 8) | read8());
  OdInt32 saved = m_readPos;
  // Position and scale are not put back in this form: the caller goes on from where the subshape
  // ended.
  OdResult result = run(font, code, end, true);
  m_readPos = saved;
  return result;
}

void OdShxInterpreter::skipCommand()
{
  OdUInt8 command = read8();
  while (command == 14) command = read8();  // a prefix skips the command it stands before
  switch (command) {
    case 3:
    case 4: read8(); break;
    case 7:
      read8();
      if (fontFlags & 2) read8();
      break;
    case 8:
    case 10: read8(); read8(); break;
    case 9:
      for (;;) {
        OdUInt8 a = read8();
        OdUInt8 b = read8();
        if (a == 0 && b == 0) break;
      }
      break;
    case 11:
      for (int i = 0; i < 5; ++i) read8();
      break;
    case 12: read8(); read8(); read8(); break;
    case 13: {
      OdUInt8 a = read8();
      OdUInt8 b = read8();
      // A bulge byte follows each displacement pair except the closing 0, 0, so the operands 3 4
      // 10 0 0 are five bytes in all.
      while (a != 0 || b != 0) {
        read8();
        a = read8();
        b = read8();
      }
      break;
    }
    default: break;
  }
}
