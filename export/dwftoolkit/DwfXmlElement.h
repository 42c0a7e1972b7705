// DwfXmlElement: an XML document read through expat into a tree of elements (name, attributes
// in document order, children, text). Nesting is bounded so that a hostile document cannot
// exhaust the stack of whoever walks the tree.
#pragma once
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
};
