// R12 DWG text: the record body the text, the attribute definition and the attribute share.
#pragma once
#include "database/core/host/OdDbReleaseCodes.h"
#include "database/filing/OdDbR12DwgFieldIo.h"
#include "database/objects/OdDbObjectId.h"

class OdDbDatabase;
class OdDbText;

// The text's fields as the record holds them: points in world coordinates (the position's z is
// the record's elevation), the modes as numbers.
struct OdDbR12DwgTextFields
{
  OdGePoint3d position;
  OdGePoint3d alignment;
  double height = 0.0;
  double rotation = 0.0;
  double widthFactor = 1.0;
  double oblique = 0.0;
  double thickness = 0.0;
  OdDbObjectId style;
  int horizontal = 0;
  int vertical = 0;
  OdGeVector3d normal = OdGeVector3d::kZAxis;
};

// What the writer files: the text's values as its accessors give them.
OdDbR12DwgTextFields odDbR12DwgTextFieldsOf(const OdDbText& text);
// The values read, through the text's setters: a width factor of 0 or less and modes out of
// range are passed over, a null style is the current one of the drawing read; an oblique angle
// the text refuses throws OdError eInvalidInput.
void odDbR12DwgSetTextFields(OdDbText& text, const OdDbR12DwgTextFields& fields, OdDbDatabase* database);

// The position (x and y), height and string, what middle(io) files (an attribute's tag, flags
// and field length), then the optional fields from bit m on: rotation, width factor, oblique
// angle, style, generation flags, horizontal mode, alignment point (x and y, present when the
// text is not left on the baseline), from R11 on the normal, from R12 on the vertical mode.
template <class Io, class Self, class Middle>
void odDbFileR12DwgText(Io& io, Self& d, OdDbText* text, unsigned m, Middle middle)
{
  OdDbR12DwgTextFields f;
  io.writeRule(f, [text](const OdDbR12DwgTextFields&) { return odDbR12DwgTextFieldsOf(*text); });
  io.elevationPoint(f.position);
  io.real(f.height);
  io.string(d.m_textString);
  middle(io);
  io.option(m, f.rotation, 0.0, OdDbR12Real());
  io.option(m << 1, f.widthFactor, 1.0, OdDbR12Real());
  io.option(m << 2, f.oblique, 0.0, OdDbR12Real());
  io.optionWhen(m << 3, io.context().r12RecordIndex(kOdDbR12TextStyleTable, f.style) > 0, f.style, OdDbObjectId(),
                [](auto& io, auto& id) { io.recordIndex8(kOdDbR12TextStyleTable, id); });
  io.option(m << 4, d.m_generationFlags, OdUInt8(0), OdDbR12Byte());
  io.readRule(d.m_generationFlags, [](OdUInt8 flags) { return OdUInt8(flags & 0x06); });
  io.option(m << 5, f.horizontal, 0, OdDbR12Byte());
  io.optionWhen(m << 6, f.horizontal != 0 || f.vertical != 0, f.alignment, OdGePoint3d(0.0, 0.0, f.position.z),
                OdDbR12PointXY());
  if (io.version() >= kDbRelease10Early) io.normal(m << 7, f.normal);
  if (io.version() >= kDbRelease11Early) io.option(m << 8, f.vertical, 0, OdDbR12Byte());
  io.thickness(f.thickness);
  io.readRule(f, [text, &io](const OdDbR12DwgTextFields& read) {
    odDbR12DwgSetTextFields(*text, read, io.database());
    return read;
  });
}
