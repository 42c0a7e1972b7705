// Reading linetype definition files.
#include "database/core/io/OdDbLinetypeFile.h"
#include <string>
#include <vector>
#include "database/filing/OdBagFilerModule.h"
#include "runtime/OdNumberText.h"

namespace
{
typedef std::u16string Text;

Text toText(const OdString& s) { return Text(reinterpret_cast<const char16_t*>(s.c_str()), size_t(s.getLength())); }
OdString toOd(const Text& s) { return OdString(reinterpret_cast<const OdChar*>(s.c_str()), int(s.size())); }
double number(const Text& s) { return odStringToDouble(reinterpret_cast<const OdChar*>(s.c_str())); }

// Leading blanks removed and everything from ";;" on cut.
Text cleaned(Text line)
{
  const size_t comment = line.find(u";;");
  if (comment != Text::npos)
    line.erase(comment);
  size_t start = 0;
  while (start < line.size() && line[start] == u' ')
    ++start;
  line.erase(0, start);
  while (!line.empty() && (line.back() == u'\r' || line.back() == u'\n'))
    line.pop_back();
  return line;
}

std::vector<Text> split(const Text& line)
{
  std::vector<Text> fields;
  size_t start = 0;
  for (;;)
  {
    const size_t comma = line.find(u',', start);
    fields.push_back(line.substr(start, comma == Text::npos ? Text::npos : comma - start));
    if (comma == Text::npos)
      return fields;
    start = comma + 1;
  }
}

char16_t upper(char16_t c) { return (c >= u'a' && c <= u'z') ? char16_t(c - 32) : c; }
const double kPi = 3.141592653589793;
}  // namespace

bool odDbParseLinetypeDefinition(const OdString& name, const OdString& description, const OdString& pattern,
                                 OdDbLinetypeDefinition& out)
{
  std::vector<Text> fields = split(toText(pattern));
  out = OdDbLinetypeDefinition();
  out.name = name;
  out.description = description;
  if (fields[0].size() != 1)
    return false;
  const char16_t alignment = upper(fields[0][0]);
  if (alignment != u'A' && alignment != u'S')
    return false;
  out.scaledToFit = alignment == u'S';
  for (size_t i = 1; i < fields.size(); ++i)
  {
    Text field = fields[i];
    if (field.empty() || field[0] != u'[')
    {
      OdDbLinetypeDash dash;
      dash.length = number(field);
      out.patternLength += dash.length < 0 ? -dash.length : dash.length;
      out.dashes.append(dash);
      continue;
    }
    if (out.dashes.isEmpty())
      return false;
    OdDbLinetypeDash& dash = out.dashes[out.dashes.size() - 1];
    field.erase(0, 1);
    bool closed = !field.empty() && field.back() == u']';
    if (closed)
      field.pop_back();
    dash.hasElement = true;
    if (!field.empty() && field[0] == u'"')
    {
      dash.isText = true;
      dash.text = toOd(field.size() >= 2 ? field.substr(1, field.size() - 2) : Text());
    }
    else
      dash.shapeName = toOd(field);
    if (closed || ++i >= fields.size())
      return false;  // the style or shape file field is required
    Text style = fields[i];
    closed = !style.empty() && style.back() == u']';
    if (closed)
      style.pop_back();
    dash.styleName = toOd(style);
    while (!closed)
    {
      if (++i >= fields.size())
        return false;
      Text parameter = fields[i];
      closed = !parameter.empty() && parameter.back() == u']';
      if (closed)
        parameter.pop_back();
      if (parameter.size() < 3 || parameter[1] != u'=')
        return false;
      const double value = number(parameter.substr(2));
      switch (upper(parameter[0]))
      {
      case u'A': dash.absoluteRotation = true; dash.rotation = value * kPi / 180.0; break;
      case u'R': dash.absoluteRotation = false; dash.rotation = value * kPi / 180.0; break;
      case u'S': dash.scale = value; break;
      case u'X': dash.offsetX = value; break;
      case u'Y': dash.offsetY = value; break;
      default: return false;
      }
    }
  }
  return true;
}

OdResult odDbReadLinetypeDefinitions(const OdString& fileText, const OdString& namePattern,
                                     OdArray<OdDbLinetypeDefinition>& out, OdString* badLine)
{
  const Text text = toText(fileText);
  std::vector<Text> lines;
  for (size_t start = 0; start <= text.size();)
  {
    size_t end = text.find(u'\n', start);
    if (end == Text::npos)
      end = text.size();
    lines.push_back(text.substr(start, end - start));
    start = end + 1;
  }
  bool loaded = false;
  for (size_t i = 0; i < lines.size(); ++i)
  {
    const Text line = cleaned(lines[i]);
    if (line.empty() || line[0] != u'*')
      continue;
    const size_t comma = line.find(u',');
    const Text name = line.substr(1, comma == Text::npos ? Text::npos : comma - 1);
    const Text description = comma == Text::npos ? Text() : line.substr(comma + 1, 47);
    if (!odBagWildcardMatch(toOd(name), namePattern))
      continue;
    // The next non-empty line, continued while it ends with ",".
    size_t first = i + 1;
    Text pattern;
    while (first < lines.size() && (pattern = cleaned(lines[first])).empty())
      ++first;
    size_t last = first;
    while (!pattern.empty() && pattern.back() == u',' && last + 1 < lines.size())
      pattern += cleaned(lines[++last]);
    OdDbLinetypeDefinition definition;
    OdString origin;
    origin.format(OD_T("%d: %ls"), int(first + 1), toOd(first < lines.size() ? cleaned(lines[first]) : Text()).c_str());
    if (first >= lines.size() || !odDbParseLinetypeDefinition(toOd(name), toOd(description), toOd(pattern), definition))
    {
      if (badLine)
        *badLine = origin;
      return eUndefinedLineType;
    }
    definition.origin = origin;
    out.append(definition);
    loaded = true;
    i = last;
  }
  return loaded ? eOk : eUndefinedLineType;
}
