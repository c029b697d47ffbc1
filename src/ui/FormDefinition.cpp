#include "FormDefinition.h"

#include <cctype>

namespace ui {
namespace {

class Parser {
 public:
  explicit Parser(std::string_view text) : text_(text) {}

  ObjectDef ParseDocument() {
    ObjectDef root = ParseObject();
    SkipBlanks();
    if (pos_ != text_.size()) Fail("text after the last 'end'");
    return root;
  }

 private:
  [[noreturn]] void Fail(const std::string& what) const {
    throw FormDefinitionError("form definition, line " + std::to_string(line_) + ": " + what);
  }

  void SkipBlanks() {
    while (pos_ < text_.size() && std::isspace(static_cast<unsigned char>(text_[pos_]))) {
      if (text_[pos_] == '\n') ++line_;
      ++pos_;
    }
  }

  static bool IsIdentChar(char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '.'; }

  std::string Ident() {
    SkipBlanks();
    const std::size_t start = pos_;
    while (pos_ < text_.size() && IsIdentChar(text_[pos_])) ++pos_;
    if (start == pos_) Fail("a name was expected");
    return std::string(text_.substr(start, pos_ - start));
  }

  void Expect(char c) {
    SkipBlanks();
    if (pos_ >= text_.size() || text_[pos_] != c) Fail(std::string("'") + c + "' was expected");
    ++pos_;
  }

  ObjectDef ParseObject() {
    if (Ident() != "object") Fail("'object' was expected");
    ObjectDef def;
    def.name = Ident();
    Expect(':');
    def.className = Ident();
    for (;;) {
      SkipBlanks();
      if (pos_ >= text_.size()) Fail("'end' is missing");
      const std::size_t mark = pos_;
      const std::size_t markLine = line_;
      const std::string word = Ident();
      if (word == "end") return def;
      if (word == "object") {
        pos_ = mark;
        line_ = markLine;
        def.children.push_back(ParseObject());
        continue;
      }
      Expect('=');
      def.props.emplace_back(word, ParseValue());
    }
  }

  PropValue ParseValue() {
    SkipBlanks();
    if (pos_ >= text_.size()) Fail("a value was expected");
    PropValue v;
    const char c = text_[pos_];
    if (c == '\'') {
      v.kind = PropValue::Kind::String;
      v.text = QuotedString();
    } else if (c == '[') {
      v.kind = PropValue::Kind::Set;
      ++pos_;
      SkipBlanks();
      if (pos_ < text_.size() && text_[pos_] == ']') {
        ++pos_;
        return v;
      }
      for (;;) {
        v.items.push_back(Ident());
        SkipBlanks();
        if (pos_ < text_.size() && text_[pos_] == ',') {
          ++pos_;
          continue;
        }
        Expect(']');
        return v;
      }
    } else if (c == '-' || c == '+' || std::isdigit(static_cast<unsigned char>(c))) {
      v.kind = PropValue::Kind::Integer;
      v.integer = Integer();
    } else {
      v.kind = PropValue::Kind::Ident;
      v.text = Ident();
    }
    return v;
  }

  std::string QuotedString() {
    std::string out;
    ++pos_;  // opening quote
    for (;;) {
      if (pos_ >= text_.size() || text_[pos_] == '\n') Fail("unterminated string");
      if (text_[pos_] == '\'') {
        if (pos_ + 1 < text_.size() && text_[pos_ + 1] == '\'') {
          out += '\'';
          pos_ += 2;
          continue;
        }
        ++pos_;
        return out;
      }
      out += text_[pos_++];
    }
  }

  std::int64_t Integer() {
    bool negative = false;
    if (text_[pos_] == '-' || text_[pos_] == '+') negative = text_[pos_++] == '-';
    const std::size_t start = pos_;
    std::int64_t value = 0;
    while (pos_ < text_.size() && std::isdigit(static_cast<unsigned char>(text_[pos_]))) {
      if (value > (INT64_MAX - 9) / 10) Fail("number too large");
      value = value * 10 + (text_[pos_++] - '0');
    }
    if (start == pos_) Fail("digits were expected");
    return negative ? -value : value;
  }

  std::string_view text_;
  std::size_t pos_ = 0;
  std::size_t line_ = 1;
};

}  // namespace

ObjectDef ParseFormDefinition(std::string_view text) { return Parser(text).ParseDocument(); }

}  // namespace ui
