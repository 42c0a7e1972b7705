// The W2D stream walked by the parser with a sink that counts.
#include "export/dwftoolkit/DwfW2dReader.h"

#include "export/dwftoolkit/DwfW2dParser.h"

namespace {
// Condenses a W2D stream into counts, layer names, texts and record names. read() lends its Result
// to a Counter, which fills it while the parser walks the stream and calls back; the parser's
// verdict and version are copied in afterwards. The Counter keeps a reference only, so the Result
// has to outlive it.
class Counter : public DwfW2dParser::Sink
{
public:
  explicit Counter(DwfW2dReader::Result& r) : m_r(r) {}
  void polyline(const std::vector<DwfPoint>&, bool polygon, const DwfW2dParser::State&) override
  {
    ++(polygon ? m_r.counts.polygons : m_r.counts.polylines);
  }
  void ellipse(const DwfPoint&, std::uint32_t, std::uint32_t, std::uint32_t, std::uint32_t, std::uint16_t,
               const DwfW2dParser::State&) override
  {
    ++m_r.counts.ellipses;
  }
  void gouraud(const std::vector<DwfPoint>&, const std::vector<std::uint32_t>&, const DwfW2dParser::State&) override
  {
    ++m_r.counts.triangles;
  }
  void text(const DwfPoint&, const std::u16string& s, const std::vector<DwfPoint>&, const DwfW2dParser::State&) override
  {
    m_r.texts.push_back(s);
    ++m_r.counts.texts;
  }
  void image(const DwfImage&, const DwfW2dParser::State&) override
  {
    ++m_r.counts.images;
  }
  void layer(std::int32_t, const std::u16string& name, const DwfW2dParser::State&) override
  {
    // A layer call without a name selects a layer met before, so only calls that bring a name are
    // counted.
    if (name.empty()) return;
    m_r.layerNames.push_back(name);
    ++m_r.counts.layers;
  }
  void record(const DwfW2dNode& node, const DwfW2dParser::State&) override { m_r.extendedNames.push_back(node.name); }

private:
  DwfW2dReader::Result& m_r;
};
}  // namespace

DwfW2dReader::Result DwfW2dReader::read(const std::string& bytes)
{
  Result result;
  Counter counter(result);
  // The counts and lists are filled during this call. After a fault they keep what was met before
  // it, so a caller must look at ok before taking them as complete.
  const DwfW2dParser::Result parsed = DwfW2dParser::parse(bytes, counter);
  result.ok = parsed.ok;
  result.error = parsed.error;
  result.version = parsed.version;
  result.package = parsed.package;
  result.binaryOpcodes = parsed.binaryOpcodes;
  result.ended = parsed.ended;
  return result;
}
