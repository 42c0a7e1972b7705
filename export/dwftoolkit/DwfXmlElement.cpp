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

// attribute() returns empty both for a missing attribute and for one present with an empty value;
// this call tells the two apart.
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
  // Children go on the stack last first, so the first child is popped first, and its own children
  // before its next sibling: with children A (holding A1) and B, the visits run A, A1, B. The walk
  // starts at the children, so this element itself is never in the result.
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
// What the three expat handlers share through the user-data pointer. Between callbacks `whole` is
// set exactly while `open` has entries; the pointers in `open` are borrowed from the tree that
// `whole` owns.
struct EventState
{
  const DwfXmlElement::Events* events = nullptr;
  XML_Parser parser = nullptr;
  std::unique_ptr<DwfXmlElement> whole;  // the element being built whole
  std::vector<DwfXmlElement*> open;      // its open elements
  int depth = 0;                         // open elements of the document
  bool tooDeep = false, stopped = false;
  std::unique_ptr<DwfXmlElement>* keep = nullptr;  // where a whole element goes instead of its handler
};

void XMLCALL onEventStart(void* data, const XML_Char* name, const XML_Char** attributes)
{
  EventState& s = *static_cast<EventState*>(data);
  // Tested before the element is counted: with kMaxDepth at 256, the 256th level is still taken
  // and the 257th stops the parser.
  if (s.depth >= DwfXmlElement::kMaxDepth) {
    s.tooDeep = true;
    DwfExpatLibrary::get().XML_StopParser(s.parser, XML_FALSE);
    return;
  }
  ++s.depth;
  auto element = std::make_unique<DwfXmlElement>();
  element->name = name;
  for (const XML_Char** a = attributes; a && a[0]; a += 2) element->attributes.emplace_back(a[0], a[1]);
  DwfXmlElement* raw = element.get();
  // Inside a subtree being built neither `whole` nor `start` is asked, so a nested element that
  // `whole` would accept stays part of the outer one.
  if (s.whole) {
    s.open.back()->children.push_back(std::move(element));
    s.open.push_back(raw);
  } else if (s.events->whole && s.events->whole(raw->localName())) {
    s.whole = std::move(element);
    s.open.push_back(raw);
  } else if (s.events->start && !s.events->start(*raw)) {
    s.stopped = true;
    DwfExpatLibrary::get().XML_StopParser(s.parser, XML_FALSE);
  }
}

void XMLCALL onEventEnd(void* data, const XML_Char*)
{
  EventState& s = *static_cast<EventState*>(data);
  --s.depth;
  if (!s.whole) {
    if (s.events->end) s.events->end();
    return;
  }
  s.open.pop_back();
  if (!s.open.empty()) return;
  // Moved out before the handler runs, so that `whole` is empty again for the next element; the
  // tree is freed on return unless `keep` took it.
  std::unique_ptr<DwfXmlElement> done = std::move(s.whole);
  if (s.keep) *s.keep = std::move(done);
  else if (s.events->element) s.events->element(*done);
}

void XMLCALL onEventText(void* data, const XML_Char* text, int length)
{
  EventState& s = *static_cast<EventState*>(data);
  // expat may deliver one run of text in several pieces, hence the append. Text before and after a
  // child ends up joined in the parent; text outside a whole element is dropped.
  if (!s.open.empty()) s.open.back()->text.append(text, size_t(length));
}
}  // namespace

namespace {
bool readEvents(const std::string& bytes, std::string& error, const DwfXmlElement::Events& events,
                std::unique_ptr<DwfXmlElement>* keep)
{
  if (!DwfExpatLibrary::get().ready) {
    error = "the XML library libexpat.so.1 cannot be loaded";
    return false;
  }
  // XML_Parse takes its length as an int, so a larger size would not survive the cast below.
  if (bytes.size() > size_t(INT_MAX)) {
    error = "document too large";
    return false;
  }
  EventState state;
  state.events = &events;
  state.keep = keep;
  XML_Parser parser = DwfExpatLibrary::get().XML_ParserCreate("UTF-8");
  if (!parser) {
    error = "out of memory";
    return false;
  }
  state.parser = parser;
  DwfExpatLibrary::get().XML_SetUserData(parser, &state);
  DwfExpatLibrary::get().XML_SetElementHandler(parser, onEventStart, onEventEnd);
  DwfExpatLibrary::get().XML_SetCharacterDataHandler(parser, onEventText);
  const bool ok = DwfExpatLibrary::get().XML_Parse(parser, bytes.data(), int(bytes.size()), XML_TRUE) == XML_STATUS_OK;
  // Stopping the parser makes XML_Parse fail too, so the handlers' own flags are looked at before
  // expat's error. The message and line number come from the parser and must be read before it is
  // freed.
  if (state.tooDeep) {
    error = "elements nest deeper than " + std::to_string(DwfXmlElement::kMaxDepth);
  } else if (!ok && !state.stopped) {
    error = std::string(DwfExpatLibrary::get().XML_ErrorString(DwfExpatLibrary::get().XML_GetErrorCode(parser))) + " at line " +
            std::to_string(DwfExpatLibrary::get().XML_GetCurrentLineNumber(parser));
  }
  DwfExpatLibrary::get().XML_ParserFree(parser);
  return (ok || state.stopped) && !state.tooDeep;
}
}  // namespace

bool DwfXmlElement::parseEvents(const std::string& bytes, std::string& error, const Events& events)
{
  return readEvents(bytes, error, events, nullptr);
}

std::unique_ptr<DwfXmlElement> DwfXmlElement::parse(const std::string& bytes, std::string& error)
{
  // The root element asked whole: the tree of the document.
  Events events;
  // Accepting every name means the root is taken first and the rest of the document lands below
  // it, so the other handlers can stay unset.
  events.whole = [](const std::string&) { return true; };
  std::unique_ptr<DwfXmlElement> root;
  if (!readEvents(bytes, error, events, &root)) return nullptr;
  if (!root) {
    if (error.empty()) error = "no root element";
    return nullptr;
  }
  return root;
}
