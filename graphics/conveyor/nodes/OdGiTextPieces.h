// OdGiTextPieces: the polylines and polygons that the characters of texts were drawn as, kept
// in the order the texts came, each under the call it answers (the text's arguments and the
// style's values). A stage that breaks texts down plays them again in place of drawing the
// characters when an equal call comes; it keeps them while it knows the calls will come again
// alike (one entity's recording played again in one state of a view).
#pragma once
#include <deque>
#include <memory>
#include <vector>
#include "geometry/OdGePoint3d.h"
#include "geometry/OdGeVector3d.h"
#include "graphics/gi/OdGiTextStyle.h"

class OdGiConveyorGeometry;

class OdGiTextPieces
{
public:
  OdGiTextPieces();
  ~OdGiTextPieces();
  OdGiTextPieces(const OdGiTextPieces&) = delete;
  OdGiTextPieces& operator=(const OdGiTextPieces&) = delete;

  // The next text looked up is looked for from the first one kept.
  void rewind() { m_next = 0; }
  bool empty() const { return m_texts.empty(); }

  // Plays the pieces of the first text at or after the last one found (a few texts on) whose
  // call is equal into the geometry; false when none is kept.
  bool play(OdGiConveyorGeometry& geometry, const OdGePoint3d& position, const OdGeVector3d& direction,
            const OdGeVector3d& upVector, const OdChar* msg, OdInt32 length, bool raw, const OdGiTextStyle& style,
            const OdGeVector3d* extrusion);

  // The geometry that the characters of a text to be kept are drawn into; keep() then files
  // them under the call, unless the characters drew something other than polylines and polygons
  // (answered false: nothing is filed, and they must be drawn again).
  OdGiConveyorGeometry& capture();
  bool keep(const OdGePoint3d& position, const OdGeVector3d& direction, const OdGeVector3d& upVector,
            const OdChar* msg, OdInt32 length, bool raw, const OdGiTextStyle& style, const OdGeVector3d* extrusion);
  // Plays the pieces of the text kept last into the geometry.
  void playLast(OdGiConveyorGeometry& geometry) const;

private:
  struct Piece;
  struct Text;
  class Capture;
  void playText(const Text& text, OdGiConveyorGeometry& geometry) const;
  bool matches(const Text& text, const OdGePoint3d& position, const OdGeVector3d& direction,
               const OdGeVector3d& upVector, const OdChar* msg, OdInt32 length, bool raw, const OdGiTextStyle& style,
               const OdGeVector3d* extrusion) const;

  std::deque<Text> m_texts;   // texts stay where they are as more are kept
  std::vector<Piece> m_pieces;
  std::vector<OdGePoint3d> m_points;
  std::vector<OdChar> m_chars;
  size_t m_next = 0;
  std::unique_ptr<Capture> m_pCapture;
};
