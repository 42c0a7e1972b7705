/*
 * Appends XML straight to one string, helped by a stack of open element names and a flag for a
 * start tag that still lacks its closing bracket. Leaving that tag unfinished lets attribute() add
 * to it; the next open() or text() ends it, while close() turns it into an empty element. Element
 * and attribute names go out unescaped.
 */
#include "export/dwftoolkit/DwfXmlWriter.h"

DwfXmlWriter::DwfXmlWriter() : m_out("<?xml version=\"1.0\" encoding=\"UTF-8\"?>") {}

std::string DwfXmlWriter::escape(const std::string& text)
{
  std::string out;
  out.reserve(text.size());
  appendEscaped(out, text);
  return out;
}

void DwfXmlWriter::appendEscaped(std::string& out, const std::string& text)
{
  // Runs that need no escaping go on whole (a part name, most strings: all of them).
  size_t from = 0;
  for (size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    const char* escaped = nullptr;
    switch (c) {
      case '&': escaped = "&amp;"; break;
      case '<': escaped = "&lt;"; break;
      case '>': escaped = "&gt;"; break;
      case '"': escaped = "&quot;"; break;
      case '\'': escaped = "&apos;"; break;
      default:
        // Control characters other than tab and line ends are not allowed in XML 1.0.
        if (static_cast<unsigned char>(c) < 0x20 && c != '\t' && c != '\n' && c != '\r') escaped = " ";
    }
    if (!escaped) continue;
    // For "a<b" the bracket at index 1 flushes "a", adds its entity and sets `from` to 2; the tail
    // "b" follows after the loop.
    out.append(text, from, i - from);
    out += escaped;
    from = i + 1;
  }
  out.append(text, from, text.size() - from);
}

void DwfXmlWriter::endStartTag()
{
  if (m_startTagOpen) m_out += '>';
  m_startTagOpen = false;
}

DwfXmlWriter& DwfXmlWriter::open(const std::string& name)
{
  endStartTag();
  m_out += '<';
  m_out += name;
  m_open.push_back(name);
  m_startTagOpen = true;
  return *this;
}

DwfXmlWriter& DwfXmlWriter::attribute(const std::string& name, const std::string& value)
{
  m_out += ' ' + name + "=\"" + escape(value) + '"';
  return *this;
}

DwfXmlWriter& DwfXmlWriter::text(const std::string& text)
{
  endStartTag();
  m_out += escape(text);
  return *this;
}

DwfXmlWriter& DwfXmlWriter::close()
{
  // With nothing open this does nothing, so a surplus close() leaves the document unchanged.
  if (m_open.empty()) return *this;
  if (m_startTagOpen) {
    m_out += "/>";
    m_startTagOpen = false;
  } else {
    m_out += "</" + m_open.back() + '>';
  }
  m_open.pop_back();
  return *this;
}

const std::string& DwfXmlWriter::finish()
{
  while (!m_open.empty()) close();
  return m_out;
}
