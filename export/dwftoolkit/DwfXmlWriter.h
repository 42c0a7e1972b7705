// DwfXmlWriter: builds one XML document as UTF-8 text: elements with attributes in the order
// given, text escaped, empty elements closed in place.
#pragma once
#include <string>
#include <vector>

class DwfXmlWriter
{
public:
  DwfXmlWriter();
  // Opens an element; attributes follow until the next child, text or end.
  DwfXmlWriter& open(const std::string& name);
  DwfXmlWriter& attribute(const std::string& name, const std::string& value);
  DwfXmlWriter& text(const std::string& text);
  DwfXmlWriter& close();
  // Closes every open element; the document.
  const std::string& finish();

  static std::string escape(const std::string& text);
  // The text escaped onto the end of out.
  static void appendEscaped(std::string& out, const std::string& text);

private:
  void endStartTag();
  std::string m_out;
  std::vector<std::string> m_open;
  bool m_startTagOpen = false;
};
