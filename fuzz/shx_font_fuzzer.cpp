// Fuzz target of the kit's SHX font loading: the input is loaded as the font table loads a
// shape file, then every character it lists is measured and drawn (which runs the shape
// interpreter over its program) and its name looked up.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "runtime/OdCharDrawProps.h"
#include "fonts/shx/OdShxFont.h"
#include "fuzz/fuzz_kit.h"
#include "geometry/OdGePoint3d.h"
#include "graphics/conveyor/OdGiEmptyGeometry.h"
#include "runtime/OdError.h"
#include "runtime/OdFlatMemStream.h"

namespace
{
// Characters drawn at most: a few hundred show every command kind without letting one input
// take seconds.
const OdInt32 kMaxCharacters = 400;

void drawEveryCharacter(OdShxFont* font)
{
  OdArray<OdUInt16> codes;
  font->listCharacters(codes);
  OdCharDrawProps plain, marked;
  plain.trackingFactor = 1.0;
  marked.trackingFactor = 1.0;
  marked.flags = OdCharDrawProps::kVertical | OdCharDrawProps::kUnderline | OdCharDrawProps::kIncludePenUps;
  const OdInt32 n = codes.length() < unsigned(kMaxCharacters) ? OdInt32(codes.length()) : kMaxCharacters;
  for (OdInt32 i = 0; i < n; ++i) {
    const OdUInt16 code = codes[i];
    OdGePoint2d advance;
    font->emitCharGeometry(code, advance, &OdGiEmptyGeometry::kVoid(), i % 2 ? marked : plain);
    OdGePoint3d over[2], under[2];
    font->measureChar(code, advance, over, under, marked);
    font->shapeCode(font->shapeName(code));
  }
}
}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
  fuzzKit();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
  std::vector<OdUInt8> bytes(data, data + size);
  try {
    OdStreamBufPtr stream = OdStreamBufPtr(OdFlatMemStream::createNew(bytes.data(), bytes.size()).get());
    OdSmartPtr<OdFont> font = createShxFontFromStream(stream.get());
    if (font.isNull()) return -1;
    font->aboveHeight();
    font->belowDepth();
    font->supportsVertical();
    drawEveryCharacter(static_cast<OdShxFont*>(font.get()));
  } catch (const OdError&) {
  }
  return 0;
}
