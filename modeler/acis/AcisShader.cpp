// Shader blocks of the rendering records.
#include "modeler/acis/AcisShader.h"
#include <cstring>
#include "modeler/acis/AcisException.h"
#include "modeler/acis/AcisFieldCursor.h"
#include "modeler/acis/AcisTokenText.h"
#include "modeler/acis/AcisTokenWriter.h"

namespace ACIS {

namespace {

// A kind's parameters by name: the reals they take (1 or 3), or 0 for one integer.
struct Parameter
{
  const char* name;
  // At most 3, since read() stores this many reals in Entry::values, which holds three.
  int reals;
};
struct ShaderKind
{
  const char* name;
  // The data carry no count, so this alone tells read() where the block ends. It must match the
  // length of parameters, except for the byCode kinds, whose list is empty.
  int entries;
  bool byCode;
  // Names in lower case, because read() lowers the name from the data before comparing.
  std::vector<Parameter> parameters;
};

const std::vector<ShaderKind>& shaderKinds()
{
  // Built on the first call and never changed, so read() can keep a pointer to an element.
  static const std::vector<ShaderKind> kinds = {
      {"none", 0, false, {}},
      {"plain", 1, true, {}},
      {"chrome", 3, true, {}},
      {"chrome 2D", 5, false, {{"ambient factor", 1}, {"diffuse factor", 1}, {"specular factor", 1}, {"chrome factor", 1}, {"roughness", 1}}},
      {"distant",
       8,
       false,
       {{"intensity", 1}, {"color", 3}, {"location", 3}, {"to", 3}, {"shadows", 0}, {"shadow resolution", 0}, {"shadow quality", 0},
        {"shadow softness", 1}}},
      {"mirror", 5, false, {{"ambient factor", 1}, {"diffuse factor", 1}, {"specular factor", 1}, {"mirror factor", 1}, {"roughness", 1}}},
      {"phong", 5, false, {{"ambient factor", 1}, {"diffuse factor", 1}, {"specular factor", 1}, {"exponent", 1}, {"specular color", 3}}},
      {"wrapped checker", 3, false, {{"size", 1}, {"odd color", 3}, {"even color", 3}}},
      {"marble",
       7,
       false,
       {{"scale", 1}, {"detail", 0}, {"ground color", 3}, {"vein color", 3}, {"vein contrast", 1}, {"grain", 1}, {"grain scale", 1}}},
      {"simple wood",
       6,
       false,
       {{"scale", 1}, {"light wood color", 3}, {"dark wood color", 3}, {"point on axis", 3}, {"axis direction", 3}, {"noise", 1}}},
  };
  return kinds;
}

}  // namespace

void Shader::read(FieldCursor& f)
{
  *this = Shader();
  kind = f.string("shader kind");
  const ShaderKind* found = nullptr;
  for (const ShaderKind& k : shaderKinds())
    if (kind == k.name) found = &k;
  if (!found) throw ABException(ABException::kInternalError, "\"" + kind + "\" is not a shader");
  for (int i = 0; i < found->entries; ++i) {
    Entry e;
    e.name = f.string("shader parameter name");
    e.code = f.integer("shader parameter type");
    if (found->byCode) {
      const bool chrome = std::strcmp(found->name, "chrome") == 0;
      // Under chrome, code -5 gives 3 reals, -2 gives 1 and -4 gives 3; under plain, only -4
      // brings values. Another code leaves 0, and the next field is read as the following entry's
      // name.
      e.reals = e.code == -4 || (chrome && e.code == -5) ? 3 : chrome && e.code == -2 ? 1 : 0;
    } else {
      const std::string name = tokentext::lowerCase(e.name);
      for (const Parameter& p : found->parameters)
        if (name == p.name) {
          // "Color" under "distant" gives reals 3 and no integer; "shadows" gives reals 0 and one
          // integer. An unmatched name keeps both defaults, so no value is consumed.
          e.reals = p.reals;
          e.integer = p.reals == 0;
        }
    }
    for (int k = 0; k < e.reals; ++k) e.values[k] = f.real("shader parameter value");
    if (e.integer) e.value = f.integer("shader parameter value");
    entries.push_back(e);
  }
}

// Repeats the field order of read(). No entry count is written, as the kind implies it: entries
// must hold exactly as many as shaderKinds() lists, and "none" is its name alone.
void Shader::write(TokenWriter& w) const
{
  w.writeString(kind);
  for (const Entry& e : entries) {
    w.writeString(e.name);
    w.writeLong(e.code);
    for (int k = 0; k < e.reals; ++k) w.writeDouble(e.values[k]);
    if (e.integer) w.writeLong(e.value);
  }
}

}  // namespace ACIS
