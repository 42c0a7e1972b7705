// XML through expat.
#include "export/dwftoolkit/DwfXmlElement.h"

#include <climits>

#include "export/dwftoolkit/DwfExpatLibrary.h"

std::string DwfXmlElement::attribute(const std::string& key) const
{
  for (const auto& a : attributes)
    if (a.first == key) return a.second;
  return std::string();
}

bool DwfXmlElement::hasAttribute(const std::string& key) const
{
  for (const auto& a : attributes)
    if (a.first == key) return true;
  return false;
}

std::string DwfXmlElement::localName() const
{
  const size_t colon = name.find(':');
  return colon == std::string::npos ? name : name.substr(colon + 1);
}

std::vector<const DwfXmlElement*> DwfXmlElement::descendants(const std::string& local) const
{
  std::vector<const DwfXmlElement*> found, stack;
  for (auto it = children.rbegin(); it != children.rend(); ++it) stack.push_back(it->get());
  while (!stack.empty()) {
    const DwfXmlElement* e = stack.back();
    stack.pop_back();
    if (e->localName() == local) found.push_back(e);
    for (auto it = e->children.rbegin(); it != e->children.rend(); ++it) stack.push_back(it->get());
  }
  return found;
}

namespace {
struct ParseState
{
  std::unique_ptr<DwfXmlElement> root;
  std::vector<DwfXmlElement*> open;
  bool tooDeep = false;
  XML_Parser parser = nullptr;
};

void XMLCALL onStart(void* data, const XML_Char* name, const XML_Char** attributes)
{
  ParseState& s = *static_cast<ParseState*>(data);
  if (s.open.size() >= size_t(DwfXmlElement::kMaxDepth)) {
    s.tooDeep = true;
    DwfExpatLibrary::get().XML_StopParser(s.parser, XML_FALSE);
    return;
  }
  auto element = std::make_unique<DwfXmlElement>();
  element->name = name;
  for (const XML_Char** a = attributes; a && a[0]; a += 2) element->attributes.emplace_back(a[0], a[1]);
  DwfXmlElement* raw = element.get();
  if (s.open.empty()) {
    s.root = std::move(element);
  } else {
    s.open.back()->children.push_back(std::move(element));
  }
  s.open.push_back(raw);
}

void XMLCALL onEnd(void* data, const XML_Char*)
{
  ParseState& s = *static_cast<ParseState*>(data);
  if (!s.open.empty()) s.open.pop_back();
}

void XMLCALL onText(void* data, const XML_Char* text, int length)
{
  ParseState& s = *static_cast<ParseState*>(data);
  if (!s.open.empty()) s.open.back()->text.append(text, size_t(length));
}
}  // namespace

std::unique_ptr<DwfXmlElement> DwfXmlElement::parse(const std::string& bytes, std::string& error)
{
  if (!DwfExpatLibrary::get().ready) {
    error = "the XML library libexpat.so.1 cannot be loaded";
    return nullptr;
  }
  if (bytes.size() > size_t(INT_MAX)) {
    error = "document too large";
    return nullptr;
  }
  ParseState state;
  XML_Parser parser = DwfExpatLibrary::get().XML_ParserCreate("UTF-8");
  if (!parser) {
    error = "out of memory";
    return nullptr;
  }
  state.parser = parser;
  DwfExpatLibrary::get().XML_SetUserData(parser, &state);
  DwfExpatLibrary::get().XML_SetElementHandler(parser, onStart, onEnd);
  DwfExpatLibrary::get().XML_SetCharacterDataHandler(parser, onText);
  const bool ok = DwfExpatLibrary::get().XML_Parse(parser, bytes.data(), int(bytes.size()), XML_TRUE) == XML_STATUS_OK;
  if (state.tooDeep) {
    error = "elements nest deeper than " + std::to_string(kMaxDepth);
  } else if (!ok) {
    error = std::string(DwfExpatLibrary::get().XML_ErrorString(DwfExpatLibrary::get().XML_GetErrorCode(parser))) + " at line " +
            std::to_string(DwfExpatLibrary::get().XML_GetCurrentLineNumber(parser));
  }
  DwfExpatLibrary::get().XML_ParserFree(parser);
  if (!ok || state.tooDeep || !state.root) {
    if (error.empty()) error = "no root element";
    return nullptr;
  }
  return std::move(state.root);
}
