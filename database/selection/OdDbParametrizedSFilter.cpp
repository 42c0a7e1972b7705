// OdDbParametrizedSFilter: storing a filter list, and its evaluation on an entity's
// properties (simple lists) or on the entity's DXF data (every other list).
#include "database/selection/OdDbParametrizedSFilter.h"

#include <vector>
#include "database/core/database/OdDbDatabase.h"
#include "database/dimensions/OdDbDimension.h"
#include "database/entities/OdDbEntity.h"
#include "database/filing/OdBagFilerModule.h"
#include "database/filing/OdDxfGroupCodeKind.h"
#include "database/filing/OdResBuf.h"
#include "runtime/OdError.h"
#include "runtime/OdError_NotThatKindOfClass.h"
#include "runtime/OdRxClass.h"
#include "runtime/OdRxDynamicLinker.h"
#include "runtime/OdRxObjectImpl.h"
#include "runtime/OdRxRuntime.h"

// Turns a chain of DXF groups into a test that accepts or rejects one entity at a time. setFilter
// copies the chain and classifies it once; accept opens the entity and picks one of two routes by
// the stored flag. Simple lists are checked on the entity's properties. Other lists are compared
// with the entity's data as a result-buffer chain, where a relational operator changes the next
// comparison and logical groups are reduced on a token stack. odDbToSelectionFilter serves callers
// holding a raw chain or a ready filter, and passes on the space bits so that a search can skip
// whole layouts.
KIT_RX_DEFINE(OdDbSelectionFilter, OdRxObject);
KIT_RX_DEFINE(OdDbParametrizedSFilter, OdDbSelectionFilter);

OdDbSelectionFilter::OdDbSelectionFilter() = default;
OdDbSelectionFilter::~OdDbSelectionFilter() = default;

namespace
{
// These values are relied on elsewhere: flags() returns them, and OdDbSelectionSet::select
// compares the masked bits with the plain numbers 1 and 2, so renumbering needs a change there
// too.
enum : OdUInt32
{
  kModelSpaceBit = 1,
  kPaperSpaceBit = 2,
  kSimpleBit = 4,
};

// Relational operators of a -4 group (compared exactly); kRelNotRelational for other texts.
enum Relation
{
  kRelEqual = 0,
  kRelPresent = 1,
  kRelNotEqual = 2,
  kRelLess = 3,
  kRelLessEqual = 4,
  kRelGreater = 5,
  kRelGreaterEqual = 6,
  kRelBitAnd = 7,
  kRelBitEqual = 8,
  kRelNotRelational = 9,
};

// Tokens of the logical-group stack: openers, closers and the two operands.
enum Token : OdInt32
{
  kTokAndOpen = 0,
  kTokAndClose = 1,
  kTokOrOpen = 2,
  kTokOrClose = 3,
  kTokXorOpen = 4,
  kTokXorClose = 5,
  kTokNotOpen = 6,
  kTokNotClose = 7,
  kTokTrue = 8,
  kTokFalse = 9,
};

// The whole text is compared, so "<" does not catch "<=" or "<AND" and the order of the rows does
// not matter.
Relation relationOf(const OdString& text)
{
  static const struct { const OdChar* text; Relation relation; } kRelations[] = {
      {u"=", kRelEqual},      {u"*", kRelPresent},       {u"!=", kRelNotEqual}, {u"<>", kRelNotEqual},
      {u"/=", kRelNotEqual},  {u"<", kRelLess},          {u"<=", kRelLessEqual}, {u">", kRelGreater},
      {u">=", kRelGreaterEqual}, {u"&", kRelBitAnd},     {u"&=", kRelBitEqual},
  };
  for (const auto& row : kRelations)
    if (text == OdString(row.text)) return row.relation;
  return kRelNotRelational;
}

// Case does not matter here, unlike in relationOf. A text outside the table raises eInvalidResBuf,
// so a misspelt operator is an error and not a failed match.
Token logicalTokenOf(const OdString& text)
{
  static const struct { const OdChar* text; Token token; } kTokens[] = {
      {u"<AND", kTokAndOpen}, {u"AND>", kTokAndClose}, {u"<OR", kTokOrOpen},   {u"OR>", kTokOrClose},
      {u"<XOR", kTokXorOpen}, {u"XOR>", kTokXorClose}, {u"<NOT", kTokNotOpen}, {u"NOT>", kTokNotClose},
  };
  OdString upper = text;
  upper.makeUpper();
  for (const auto& row : kTokens)
    if (upper == OdString(row.text)) return row.token;
  throw OdError(eInvalidResBuf);
}

bool isOperand(OdInt32 token) { return token == kTokTrue || token == kTokFalse; }

// The logical-group stack. push takes a test result or an opener; close applies a closer and
// tells whether the outermost group has closed (then `value` is the group's value).
class TokenStack
{
public:
  bool empty() const { return m_tokens.empty(); }
  void push(OdInt32 token) { m_tokens.push_back(token); }
  // Take an OR group holding an AND group of true and false: four tokens are stacked when the AND
  // closer arrives. Both operands are popped and the AND opener becomes false. The OR closer then
  // finds its opener alone beneath that false, clears the stack and returns true with value false.
  // Inner groups write value too, so a caller must test the return before reading it.
  bool close(Token closer, bool& value)
  {
    switch (closer) {
      case kTokAndClose:
      case kTokOrClose: {
        const Token opener = closer == kTokAndClose ? kTokAndOpen : kTokOrOpen;
        // An empty AND is true, an empty OR false.
        value = closer == kTokAndClose;
        for (;;) {
          // An exhausted stack means a closer without its opener. The operand check below refuses
          // groups that cross, as when an AND closer arrives while a NOT is still open.
          if (m_tokens.empty()) throw OdError(eInvalidResBuf);
          const OdInt32 top = m_tokens.back();
          if (top == opener) break;
          if (!isOperand(top)) throw OdError(eInvalidResBuf);
          if (closer == kTokAndClose && top == kTokFalse) value = false;
          if (closer == kTokOrClose && top == kTokTrue) value = true;
          m_tokens.pop_back();
        }
        break;
      }
      case kTokXorClose: {
        const size_t n = m_tokens.size();
        // XOR takes exactly two operands: the opener must lie directly beneath them, so one or
        // three operands raise the error.
        if (n < 3 || !isOperand(m_tokens[n - 1]) || !isOperand(m_tokens[n - 2]) || m_tokens[n - 3] != kTokXorOpen)
          throw OdError(eInvalidResBuf);
        value = (m_tokens[n - 1] == kTokTrue) != (m_tokens[n - 2] == kTokTrue);
        // The opener stays on top, as after the AND and OR loop, because the shared code below
        // overwrites it with the group's value.
        m_tokens.resize(n - 2);
        break;
      }
      case kTokNotClose: {
        const size_t n = m_tokens.size();
        if (n < 2 || !isOperand(m_tokens[n - 1]) || m_tokens[n - 2] != kTokNotOpen) throw OdError(eInvalidResBuf);
        value = m_tokens[n - 1] == kTokFalse;
        m_tokens.resize(n - 1);
        break;
      }
      default:
        push(closer);
        return false;
    }
    // The opener is on top: the outermost group ends, an inner one becomes its value.
    if (m_tokens.size() == 1) {
      m_tokens.clear();
      return true;
    }
    m_tokens.back() = value ? kTokTrue : kTokFalse;
    return false;
  }

private:
  std::vector<OdInt32> m_tokens;
};

// The entity's value is the left operand: with kRelGreater and an entry of 5, an entity value of 7
// passes and 5 does not.
template <class T>
bool ordered(T entity, T entry, Relation relation)
{
  switch (relation) {
    case kRelEqual: return entity == entry;
    case kRelNotEqual: return entity != entry;
    case kRelLess: return entity < entry;
    case kRelLessEqual: return entity <= entry;
    case kRelGreater: return entity > entry;
    case kRelGreaterEqual: return entity >= entry;
    default: return false;
  }
}

OdInt64 integerOf(const OdResBuf* rb, int kind)
{
  switch (kind) {
    case kDxfInt8: return rb->getInt8();
    case kDxfInt16: return rb->getInt16();
    case kDxfInt32: return rb->getInt32();
    default: return rb->getInt64();
  }
}

// The entry compared with the entity's first buffer of the same group code.
bool compareEntry(const OdResBuf* entry, const OdResBuf* data, Relation relation)
{
  const int code = entry->restype();
  // These codes are refused before the entity's data is searched, so the error does not depend on
  // the entity.
  if (code == 5 || code == 330 || (code >= 1000 && code <= 2000) || code == -1) throw OdError(eInvalidResBuf);
  const OdResBuf* found = data;
  while (found && found->restype() != code) found = found->next().get();
  // A group the entity lacks fails under every relation, inequality included.
  if (!found) return false;
  if (relation == kRelPresent) return true;
  const int kind = odDxfGroupCodeKind(code);
  switch (kind) {
    case kDxfName:
    case kDxfString:
    case kDxfLayerName:
    case kDxfHandle:
      return odBagWildcardMatch(found->getString(), entry->getString());
    case kDxfInt8:
    case kDxfInt16:
    case kDxfInt32:
    case kDxfInt64:
      if (relation == kRelBitEqual) relation = kRelEqual;
      return ordered(integerOf(found, kind), integerOf(entry, kind), relation);
    case kDxfDouble:
    case kDxfAngle:
      return ordered(found->getDouble(), entry->getDouble(), relation);
    case kDxfNone:
      throw OdError(eInvalidGroupCode);
    default:
      return relation == kRelEqual && found->isValueEqual(entry);
  }
}

// True when any application of the entity's extended data matches the pattern.
bool xdataApplicationMatches(const OdDbEntity* entity, const OdString& pattern)
{
  OdResBufPtr xdata = entity->xData();
  for (const OdResBuf* rb = xdata.get(); rb; rb = rb->next().get())
    if (rb->restype() == 1001 && odBagWildcardMatch(rb->getString(), pattern)) return true;
  return false;
}
}  // namespace

struct OdDbParametrizedSFilter::Data
{
  OdResBufPtr list;  // a copy of the chain given, never the caller's
  OdDbDatabase* database = nullptr;  // not reference-counted
  OdUInt32 flags = 0;
};

OdDbParametrizedSFilter::OdDbParametrizedSFilter() : m_data(new Data) {}
OdDbParametrizedSFilter::~OdDbParametrizedSFilter() { delete m_data; }

OdDbParametrizedSFilterPtr OdDbParametrizedSFilter::createObject()
{
  return OdDbParametrizedSFilterPtr(OdRxObjectImpl<OdDbParametrizedSFilter>::createObject());
}

// Used both to store a list and to hand it out, so later edits of a caller's chain cannot reach
// the stored one. A null chain gives null.
static OdResBufPtr copyChain(const OdResBuf* chain)
{
  OdResBufPtr head;
  OdResBufPtr tail;
  for (const OdResBuf* rb = chain; rb; rb = rb->next().get()) {
    OdResBufPtr copy = OdResBuf::newRb(rb->restype());
    // A code without a value kind (the -3 that starts extended data) carries no value.
    if (odDxfGroupCodeKind(rb->restype()) != kDxfNone) copy->copyFrom(rb);
    if (tail.isNull()) head = copy;
    else tail->setNext(copy.get());
    tail = copy;
  }
  return head;
}

// The list starts as simple, and a code outside 0, 8, 60, 62 and 67 ends that for good, while the
// walk goes on gathering space bits. A 0 group and a 67 group of 1 give 4 + 2 = 6; adding a -4
// group leaves 2. A null chain stays simple and restricts nothing.
void OdDbParametrizedSFilter::setFilter(const OdResBuf* chain, OdDbDatabase* database)
{
  OdUInt32 flags = kSimpleBit;
  for (const OdResBuf* rb = chain; rb; rb = rb->next().get()) {
    switch (rb->restype()) {
      case 0:
      case 8:
      case 60:
      case 62:
        break;
      case 67:
        flags |= rb->getInt16() == 1 ? kPaperSpaceBit : kModelSpaceBit;
        break;
      default:
        flags &= ~OdUInt32(kSimpleBit);
    }
  }
  // The copy is made before anything changes: a chain that cannot be read leaves the filter
  // as it was.
  OdResBufPtr list = copyChain(chain);
  m_data->list = list;
  m_data->database = database;
  m_data->flags = flags;
}

OdResBufPtr OdDbParametrizedSFilter::filter() const { return copyChain(m_data->list.get()); }
OdDbDatabase* OdDbParametrizedSFilter::database() const { return m_data->database; }
OdUInt32 OdDbParametrizedSFilter::flags() const { return m_data->flags; }

// The groups are joined by an implicit AND: the first that fails rejects the entity.
static bool acceptSimple(const OdDbEntity* entity, const OdResBuf* list)
{
  for (const OdResBuf* rb = list; rb; rb = rb->next().get()) {
    switch (rb->restype()) {
      case 0: {
        const OdString& text = rb->getString();
        // The plain word DIMENSION is tested by class descent, not by name, so it covers the whole
        // family. A longer pattern containing the word takes the wildcard route below.
        if (text.compareNoCase(u"DIMENSION") == 0) {
          if (!entity->isA()->isDerivedFrom(OdDbDimension::desc())) return false;
        } else if (!odBagWildcardMatch(entity->isA()->getDxfClassName(), text)) {
          return false;
        }
        break;
      }
      case 8:
        if (!odBagWildcardMatch(entity->layer(), rb->getString())) return false;
        break;
      case 60:
        if (entity->visibility() != rb->getInt16()) return false;
        break;
      case 62:
        if (entity->colorIndex() != rb->getInt16()) return false;
        break;
      case 67:
        // Model space is left to the search, which walks only the layouts of the space.
        if (rb->getInt16() == 1) {
          // Only the model-space block is ruled out: an entity in another block passes, and so
          // does one without a database.
          OdDbDatabase* db = entity->database();
          if (db && entity->blockId() == db->getModelSpaceId()) return false;
        }
        break;
      default:
        break;
    }
  }
  return true;
}

static bool acceptComplex(const OdDbEntity* entity, const OdResBuf* list)
{
  OdRxDynamicLinker* linker = odRuntimeLinker();
  OdRxModulePtr module = linker ? linker->acquireModule(OdString(u"OdBagFiler"), true) : OdRxModulePtr();
  // Casting a null module gives null, so the check below covers a missing linker, a module that
  // did not load and one of another type.
  OdBagFilerModule* bag = dynamic_cast<OdBagFilerModule*>(module.get());
  if (!bag) throw OdError(OdString(u"OdBagFiler module must be loaded to use complex filters"));
  OdResBufPtr data = bag->objectToResBufChain(entity, OdString());

  // A relation holds for the next compared entry and then falls back to equality: after ">=" and a
  // 62 group, a following 70 group is tested for equality again.
  Relation pending = kRelEqual;
  bool xdataNext = false;
  TokenStack stack;
  for (const OdResBuf* rb = list; rb; rb = rb->next().get()) {
    bool result = false;
    const int code = rb->restype();
    if (code == -3) {
      xdataNext = true;
      continue;
    }
    // xdataNext is left set here, so several application names may follow one -3, each as a test
    // of its own.
    if (code == 1001 && xdataNext) {
      result = xdataApplicationMatches(entity, rb->getString());
    } else if (code == -4) {
      const OdString& text = rb->getString();
      const Relation relation = relationOf(text);
      if (relation != kRelNotRelational) {
        pending = relation;
        continue;
      }
      const Token token = logicalTokenOf(text);
      pending = kRelEqual;
      bool value = false;
      // An outermost group counts like a single test: false rejects at once, true lets the walk go
      // on.
      if (stack.close(token, value) && !value) return false;
      continue;
    } else {
      result = compareEntry(rb, data.get(), pending);
      pending = kRelEqual;
      xdataNext = false;
    }
    // Inside a group a failed test is just an operand, since an OR or NOT around it may still
    // succeed.
    if (!stack.empty()) stack.push(result ? kTokTrue : kTokFalse);
    else if (!result) return false;
  }
  return true;
}

bool OdDbParametrizedSFilter::accept(const OdDbObjectId& id) const
{
  OdDbObjectPtr object;
  const OdResult opened = id.openObjectResult(object, OdDbObject::kForRead);
  if (opened != eOk) throw OdError(opened);
  OdDbEntityPtr entity = OdDbEntity::castFrom(object.get());
  if (entity.isNull()) throw OdError_NotThatKindOfClass(object->isA(), OdDbEntity::desc());
  if (m_data->flags & kSimpleBit) return acceptSimple(entity.get(), m_data->list.get());
  return acceptComplex(entity.get(), m_data->list.get());
}

OdDbSelectionFilterPtr odDbToSelectionFilter(OdDbDatabase* database, const OdRxObject* filter, OdUInt32* spaceBits)
{
  if (spaceBits) *spaceBits = 0;
  if (!filter) return OdDbSelectionFilterPtr();
  OdDbSelectionFilterPtr made;
  if (OdResBufPtr chain = OdResBuf::castFrom(filter)) {
    OdDbParametrizedSFilterPtr list = OdDbParametrizedSFilter::createObject();
    list->setFilter(chain.get(), database);
    made = list;
  } else {
    made = OdDbSelectionFilter::castFrom(filter);
    if (made.isNull()) throw OdError_NotThatKindOfClass(filter->isA(), OdDbSelectionFilter::desc());
  }
  // The bits are read from the result, so a ready parametrized filter reports them as well as a
  // new one. The mask drops the simple bit: flags of 6 give 2.
  if (spaceBits)
    if (OdDbParametrizedSFilterPtr list = OdDbParametrizedSFilter::castFrom(made.get()))
      *spaceBits = list->flags() & (kModelSpaceBit | kPaperSpaceBit);
  return made;
}
