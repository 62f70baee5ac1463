#include "core/prefs/jsonText.h"

#include <cfloat>
#include <charconv>
#include <cmath>
#include <cstring>
#include <limits>
#include <vector>

#include "core/geometry/NumericUtils.h"
#include "qen_plat/Sources/qenplatString.h"

namespace qen {
namespace json {

namespace {

const std::string escapedQuote = "\\\"";
const std::string quote = "\"";

// Every backslash-and-quote pair becomes a lone quote; nothing else is an escape.
std::string unescape(const char* begin, const char* end) {
  std::string text(begin, end);
  if (!std::memchr(begin, '\\', static_cast<size_t>(end - begin))) return text;
  return utils::replaceAll(text, escapedQuote, quote);
}

bool isBlank(char c) { return c == ' ' || c == '\n' || c == '\r' || c == '\t'; }

char lowerASCII(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

bool startsLiteral(char c) {
  c = lowerASCII(c);
  return c == 'n' || c == 't' || c == 'f';
}

bool startsNumber(char c) { return c == '-' || c == '.' || utils::isDigit(c); }

// A decimal read as far as the token forms one; beyond the double range it is an infinity of its
// sign, below it a zero of its sign.
double realFromToken(const char* begin, const char* end) {
  double value = 0.0;
  auto result = std::from_chars(begin, end, value);
  if (result.ec == std::errc::invalid_argument) return 0.0;
  if (result.ec == std::errc::result_out_of_range) {
    const bool negative = *begin == '-';
    bool large = false;
    for (const char* p = begin; p != result.ptr && *p != '.'; ++p) large = large || (*p >= '1' && *p <= '9');
    value = large ? std::numeric_limits<double>::infinity() : 0.0;
    return negative ? -value : value;
  }
  return value;
}

// An optional minus and digits; beyond the 64-bit range the nearest limit.
int64_t integerFromToken(const char* begin, const char* end) {
  const bool negative = begin != end && *begin == '-';
  if (negative) ++begin;
  // Accumulated as a negative number so that the lowest value fits.
  int64_t value = 0;
  const int64_t lowest = std::numeric_limits<int64_t>::min();
  for (; begin != end; ++begin) {
    const int digit = *begin - '0';
    if (value < (lowest + digit) / 10) {
      value = lowest;
      break;
    }
    value = value * 10 - digit;
  }
  if (negative) return value;
  return value == lowest ? std::numeric_limits<int64_t>::max() : -value;
}

}  // namespace

// Reads one text. All state is local to one parse.
class Reader {
 public:
  explicit Reader(const std::string& text) : begin_(text.data()), end_(text.data() + text.size()) {}

  ~Reader() {
    for (Node* node : nodes_) node->release();
    if (rootClosed_) root_->release();
  }

  Node* parse() {
    const char* p = begin_;
    while (p != end_ && isBlank(*p)) ++p;
    if (p == end_) return nullptr;
    if (*p == '[' || *p == '{') return readContainers(p) ? takeRoot() : nullptr;

    Node* node = nullptr;
    const char* after = nullptr;
    if (*p == '"') {
      const char* content = p + 1;
      const char* close = contentEnd(content, '\0');
      node = Node::createString(std::string(), unescape(content, close));
      after = close == end_ ? end_ : close + 1;
    } else if (startsNumber(*p)) {
      after = tokenEnd(p);
      node = isReal(p, after) ? Node::createReal(std::string(), realFromToken(p, after))
                              : Node::createInteger(std::string(), integerFromToken(p, after));
    } else if (startsLiteral(*p)) {
      after = literalEnd(p);
      if (after) node = literalNode(*p);
    }
    if (node && !utils::trim(std::string(after, end_)).empty()) releaseNode(&node);
    return node;
  }

 private:
  enum State : uint8_t {
    Root,
    Object,
    ExpectingKey,
    KeyRead,
    InsideKey,
    AfterColon,
    Array,
    ExpectingElement,
    InsideValueString,
    ScalarRead
  };

  Node* takeRoot() {
    rootClosed_ = false;
    return root_;
  }

  // The first double quote from here on whose preceding byte is not a backslash, or the end.
  const char* contentEnd(const char* content, char before) const {
    const char* p = content;
    while (p != end_) {
      const char* found = static_cast<const char*>(std::memchr(p, '"', static_cast<size_t>(end_ - p)));
      if (!found) return end_;
      const char preceding = found == content ? before : found[-1];
      if (preceding != '\\') return found;
      p = found + 1;
    }
    return end_;
  }

  const char* tokenEnd(const char* p) const {
    ++p;
    while (p != end_ && (*p == '.' || utils::isDigit(*p))) ++p;
    return p;
  }

  static bool isReal(const char* begin, const char* end) {
    return std::memchr(begin, '.', static_cast<size_t>(end - begin)) != nullptr;
  }

  // The end of the literal that starts here, each letter in either case; null on a mismatch.
  const char* literalEnd(const char* p) const {
    const char first = lowerASCII(*p);
    const char* word = first == 'n' ? "null" : first == 't' ? "true" : "false";
    const size_t length = std::strlen(word);
    if (static_cast<size_t>(end_ - p) < length) return nullptr;
    for (size_t i = 1; i < length; ++i)
      if (lowerASCII(p[i]) != word[i]) return nullptr;
    return p + length;
  }

  static Node* literalNode(char first) {
    first = lowerASCII(first);
    if (first == 'n') return Node::create(NullType, std::string());
    return Node::createBool(std::string(), first == 't');
  }

  State top() const { return states_.back(); }

  void popIf(State state) {
    if (states_.back() == state) states_.pop_back();
  }

  // The state below the top; false when the top is the bottom entry.
  bool stateBelowTop(State& out) const {
    if (states_.size() < 2) return false;
    out = states_[states_.size() - 2];
    return true;
  }

  // Gives the node the member name on top of the key stack, unless it is an array element.
  void name(Node* node, State deciding) const {
    if (!keys_.empty() && deciding != ExpectingElement) node->key_ = keys_.back();
  }

  // Files a node in the innermost open container and drops the reader's reference; a refused
  // member is released with it.
  bool attach(Node* node) {
    if (nodes_.empty()) {
      node->release();
      return false;
    }
    Node* container = nodes_.back();
    if (container->type_ == ObjectType)
      container->attachMember(node);
    else
      container->attachChild(node);
    node->release();
    return true;
  }

  // Names a new scalar from the state below the top and files it.
  bool addScalar(Node* node) {
    State deciding;
    if (!node || !stateBelowTop(deciding)) {
      releaseNode(&node);
      return false;
    }
    name(node, deciding);
    return attach(node);
  }

  bool openContainer(bool isObject, const char* p) {
    if (nodes_.size() >= maxDepth) return false;
    Node* node = Node::create(isObject ? ObjectType : ArrayType, std::string());
    if (!node) return false;
    name(node, top());
    nodes_.push_back(node);
    if (!root_) root_ = node;
    states_.push_back(isObject ? Object : Array);
    const char closing = isObject ? '}' : ']';
    if (p + 1 == end_ || p[1] != closing) states_.push_back(isObject ? ExpectingKey : ExpectingElement);
    return true;
  }

  bool closeContainer() {
    Node* closed = nodes_.back();
    nodes_.pop_back();
    if (!nodes_.empty()) return attach(closed);
    // The root keeps its reference; a container after it is read and dropped.
    if (closed == root_)
      rootClosed_ = true;
    else
      closed->release();
    return true;
  }

  bool readString(const char*& p) {
    const State state = top();
    if (state == InsideKey || state == InsideValueString) {
      states_.pop_back();
      return true;
    }
    if (top() == ExpectingKey) states_.push_back(KeyRead);
    if (top() == KeyRead) states_.push_back(InsideKey);
    if (top() == ExpectingElement || top() == AfterColon) states_.push_back(InsideValueString);
    const char* content = p + 1;
    const char* close = contentEnd(content, p == begin_ ? '\0' : p[-1]);
    std::string text = unescape(content, close);
    if (!Node::isStorableText(text)) return false;
    if (top() == InsideKey) {
      keys_.push_back(std::move(text));
    } else {
      Node* node = Node::create(StringType, std::string());
      if (node) node->string_ = std::move(text);
      if (!addScalar(node)) return false;
    }
    // The closing quote is read as the next byte.
    p = close - 1;
    return true;
  }

  bool readNumber(const char*& p) {
    states_.push_back(ScalarRead);
    const char* end = tokenEnd(p);
    Node* node = Node::create(NumberType, std::string());
    if (node) {
      if (isReal(p, end))
        node->setReal(realFromToken(p, end));
      else
        node->setInteger(integerFromToken(p, end));
    }
    p = end - 1;
    return addScalar(node);
  }

  bool readLiteral(const char*& p) {
    const char* end = literalEnd(p);
    if (!end) return false;
    states_.push_back(ScalarRead);
    Node* node = literalNode(*p);
    p = end - 1;
    return addScalar(node);
  }

  bool readContainers(const char* p) {
    states_.push_back(Root);
    for (; p < end_; ++p) {
      switch (*p) {
        case '{':
        case '[':
          if (!openContainer(*p == '{', p)) return false;
          break;
        case '}':
          popIf(ScalarRead);
          popIf(AfterColon);
          popIf(KeyRead);
          popIf(ExpectingKey);
          if (top() != Object) return false;
          states_.pop_back();
          if (!closeContainer()) return false;
          if (top() != ExpectingElement && !keys_.empty()) keys_.pop_back();
          break;
        case ']':
          popIf(ScalarRead);
          popIf(ExpectingElement);
          if (top() != Array) return false;
          states_.pop_back();
          if (!closeContainer()) return false;
          break;
        case ',':
          popIf(ScalarRead);
          popIf(AfterColon);
          popIf(KeyRead);
          if (top() != ExpectingElement && !keys_.empty()) keys_.pop_back();
          break;
        case ':':
          if (top() != KeyRead) return false;
          states_.push_back(AfterColon);
          break;
        case '"':
          if (!readString(p)) return false;
          break;
        default:
          if (startsNumber(*p)) {
            if (!readNumber(p)) return false;
          } else if (startsLiteral(*p)) {
            if (!readLiteral(p)) return false;
          }
          break;
      }
    }
    return states_.size() == 1 && rootClosed_;
  }

  const char* begin_;
  const char* end_;
  std::vector<State> states_;
  // Open containers, innermost last; the reader holds one reference on each.
  std::vector<Node*> nodes_;
  std::vector<std::string> keys_;
  Node* root_ = nullptr;
  // Set once the root has closed: from then on the reader holds its reference here.
  bool rootClosed_ = false;
};

// Writes one tree; recursion goes one level per nesting level.
class Writer {
 public:
  explicit Writer(bool pretty) : pretty_(pretty) {}

  std::string take() { return std::move(out_); }

  void write(const Node* node, uint32_t level) {
    if (!node) return;
    switch (node->type_) {
      case NullType: out_ += "null"; break;
      case BoolType: out_ += node->bool_ ? "true" : "false"; break;
      case NumberType: writeNumber(*node); break;
      case StringType: writeQuoted(node->string_); break;
      case ArrayType:
      case ObjectType: writeContainer(*node, level); break;
      default: break;
    }
  }

 private:
  // Integers exactly; reals in fixed notation, as few digits as read back to the same double and
  // always with a point, so that they read back as reals. NaN and infinities are written as the
  // values setReal would store.
  void writeNumber(const Node& node) {
    char buffer[400];
    std::to_chars_result result;
    if (!node.isReal_) {
      result = std::to_chars(buffer, buffer + sizeof buffer, node.integer_);
      out_.append(buffer, result.ptr);
      return;
    }
    double value = node.real_;
    if (std::isnan(value)) value = 0.0;
    if (std::isinf(value)) value = value > 0 ? DBL_MAX : -DBL_MAX;
    result = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed);
    out_.append(buffer, result.ptr);
    if (!std::memchr(buffer, '.', static_cast<size_t>(result.ptr - buffer))) out_ += ".0";
  }

  // Every double quote gets a backslash before it; no other byte is escaped.
  void writeQuoted(const std::string& text) {
    out_ += '"';
    size_t start = 0;
    for (size_t found; (found = text.find('"', start)) != std::string::npos; start = found + 1) {
      out_.append(text, start, found - start);
      out_ += "\\\"";
    }
    out_.append(text, start, std::string::npos);
    out_ += '"';
  }

  void lineBreak(uint32_t tabs) {
    out_ += "\r\n";
    out_.append(tabs, '\t');
  }

  void writeContainer(const Node& node, uint32_t level) {
    const bool isObject = node.type_ == ObjectType;
    if (pretty_ && level > 0) lineBreak(level);
    out_ += isObject ? '{' : '[';
    if (pretty_) out_ += "\r\n";
    bool first = true;
    auto element = [&](const Node* child) {
      if (!first) {
        out_ += ',';
        if (pretty_) out_ += "\r\n";
      }
      first = false;
      if (pretty_) out_.append(level + 1, '\t');
      if (isObject && child) {
        writeQuoted(child->key_);
        out_ += ':';
      }
      write(child, level + 1);
    };
    if (isObject) {
      for (const auto& entry : node.members_) element(entry.second);
    } else {
      for (const Node* child : node.children_) element(child);
    }
    if (pretty_) lineBreak(level);
    out_ += isObject ? '}' : ']';
  }

  bool pretty_;
  std::string out_;
};

Node* parse(const std::string& text) { return Reader(text).parse(); }

std::string toText(const Node* node, bool pretty, uint32_t level) {
  Writer writer(pretty);
  writer.write(node, level);
  return writer.take();
}

}  // namespace json
}  // namespace qen
