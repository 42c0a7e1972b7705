// DwfXmlElement: an XML document read through expat into a tree of elements (name, attributes
// in document order, children, text). Nesting is bounded so that a hostile document cannot
// exhaust the stack of whoever walks the tree.
#pragma once
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

class DwfXmlElement
{
public:
  std::string name;
  std::vector<std::pair<std::string, std::string>> attributes;
  std::vector<std::unique_ptr<DwfXmlElement>> children;
  std::string text;

  // The attribute's value, or empty.
  std::string attribute(const std::string& key) const;
  bool hasAttribute(const std::string& key) const;
  // The name without its namespace prefix ("dwf:Section" gives "Section").
  std::string localName() const;
  // Every element below this one (at any depth) of the local name, in document order.
  std::vector<const DwfXmlElement*> descendants(const std::string& local) const;

  // Parses a document; null with `error` set when it is not well formed or nests deeper than
  // kMaxDepth.
  static std::unique_ptr<DwfXmlElement> parse(const std::string& bytes, std::string& error);
  static const int kMaxDepth = 256;

  // A document read as a stream of events, never held whole: each element's start (its name
  // and attributes, no children) goes to `start` and its end to `end`, except that an element
  // whose local name `whole` accepts is built with its subtree and handed to `element` at its
  // end, then freed. `start` returns false to stop the reading (then no error is set). False
  // with `error` when the document is not well formed or nests deeper than kMaxDepth; what the
  // handlers were given before stays given.
  struct Events
  {
    std::function<bool(const std::string& local)> whole;
    std::function<bool(const DwfXmlElement& e)> start;
    std::function<void()> end;
    std::function<void(const DwfXmlElement& e)> element;
  };
  static bool parseEvents(const std::string& bytes, std::string& error, const Events& events);
};
