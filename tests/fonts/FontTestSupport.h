// Fixtures of the font tests: registration of the font classes, SHX files built in
// memory, and fonts loaded from bytes.
#pragma once
#include <string>
#include <vector>

#include "fonts/shx/OdShxFont.h"

typedef std::vector<unsigned char> Bytes;

struct TestShape
{
  unsigned code;
  std::string name;
  Bytes program;  // the shape's commands, ending 0 added by the builders
};

// Starts the kit (which registers OdFont) with the font classes; the test environment does
// it before the first test and stops the kit after the last.
void ensureFontClasses();

// "AutoCAD-86 shapes 1.0" (or the given header text) file with the shapes in order.
Bytes buildShapesFile(const std::vector<TestShape>& shapes, const std::string& header = "AutoCAD-86 shapes 1.0");
// "AutoCAD-86 unifont 1.0" file: the font information (name, above, below, modes) first.
Bytes buildUnifontFile(const std::string& fontName, int above, int below, int modes,
                       const std::vector<TestShape>& shapes);
// "AutoCAD-86 bigfont 1.0" file: escape ranges, then the index and the definitions; info
// holds the five bytes after the information record's name.
Bytes buildBigFontFile(const std::vector<std::pair<unsigned, unsigned>>& ranges, const Bytes& info,
                       const std::vector<TestShape>& shapes);

// Loads an SHX image through createShxFontFromStream (null for no known kind). The bytes
// are copied into the font; the stream is only read while loading.
OdSmartPtr<OdFont> loadFontBytes(const Bytes& bytes);
OdShxFont* shx(const OdSmartPtr<OdFont>& font);

Bytes readFileBytes(const std::string& path);
// File names of the .shx files in the sample data's shx folder (none when it is absent).
std::vector<std::string> sampleShxNames();
