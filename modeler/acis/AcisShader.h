// ACIS::Shader: a shader block of the rendering records (backgrounds, lights, materials): its
// kind's name and its parameter entries, each a name, a type code and its values, read and
// written back as they came. Internal to modeler/acis/.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace ACIS {

class FieldCursor;
class TokenWriter;

struct Shader
{
  struct Entry
  {
    std::string name;
    std::int32_t code = 0;
    int reals = 0;              // 0, 1 or 3 reals follow
    bool integer = false;       // or one integer
    double values[3] = {0, 0, 0};
    std::int32_t value = 0;
  };
  std::string kind;
  std::vector<Entry> entries;

  // Reads the block at the cursor: the kind's name (one of "none", "plain", "chrome",
  // "chrome 2D", "distant", "mirror", "phong", "wrapped checker", "marble", "simple wood",
  // exactly; another is code 6) and as many entries as the kind has, each taking the values of
  // its field: by its code for plain and chrome (-4 and -5 three reals, -2 one), by its name
  // (without regard to case) for the others; an entry the kind does not know takes none.
  void read(FieldCursor& f);
  void write(TokenWriter& w) const;
};

}  // namespace ACIS
