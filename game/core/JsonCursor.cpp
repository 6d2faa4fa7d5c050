/*
 * Reads JSON text front to back with one position, pos_, and builds no tree. The caller asks Peek
 * what comes next, opens a container, then alternates NextMember or NextElement with reading or
 * skipping one value, and ends with FinishDocument. The first failure is kept and moves pos_ to
 * the end of the text, so later reads fail too and loops run out by themselves. Strings come back
 * as views, either into the text or into the shared scratch_ buffer, so a view may last only until
 * the next string is read.
 */
#include "game/core/JsonCursor.h"

#include <algorithm>
#include <charconv>
#include <cstring>
#include <limits>
#include <system_error>

namespace Common {
namespace {

bool IsDigit(char c) {
  return c >= '0' && c <= '9';
}

int HexValue(char c) {
  if (c >= '0' && c <= '9') {
    return c - '0';
  }
  if (c >= 'a' && c <= 'f') {
    return c - 'a' + 10;
  }
  if (c >= 'A' && c <= 'F') {
    return c - 'A' + 10;
  }
  return -1;
}

// Writes one code point as one to four bytes: 0x20AC takes the three-byte branch and gives E2 82
// AC. Surrogates have to be combined or refused before the call.
void AppendUtf8(std::string& out, uint32_t code) {
  if (code < 0x80) {
    out.push_back(static_cast<char>(code));
  } else if (code < 0x800) {
    out.push_back(static_cast<char>(0xC0 | (code >> 6)));
    out.push_back(static_cast<char>(0x80 | (code & 0x3F)));
  } else if (code < 0x10000) {
    out.push_back(static_cast<char>(0xE0 | (code >> 12)));
    out.push_back(static_cast<char>(0x80 | ((code >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (code & 0x3F)));
  } else {
    out.push_back(static_cast<char>(0xF0 | (code >> 18)));
    out.push_back(static_cast<char>(0x80 | ((code >> 12) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | ((code >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (code & 0x3F)));
  }
}

// The power of ten of a number literal's leading digit (1e3 → 3, 0.05 → -2), saturated. Only
// used to tell an overflowing literal from an underflowing one.
int64_t DecimalExponent(std::string_view literal) {
  size_t i = literal.empty() || literal[0] != '-' ? 0 : 1;
  while (i < literal.size() && literal[i] == '0') {
    ++i;
  }
  int64_t exponent = 0;
  size_t wholeDigits = 0;
  while (i < literal.size() && IsDigit(literal[i])) {
    ++wholeDigits;
    ++i;
  }
  if (wholeDigits > 0) {
    // Leading zeros were skipped above, so 120.5e2 counts three whole digits, giving 2 here and 4
    // once the exponent is added.
    exponent = static_cast<int64_t>(wholeDigits) - 1;
  }
  if (i < literal.size() && literal[i] == '.') {
    ++i;
    int64_t zeros = 0;
    while (i < literal.size() && literal[i] == '0') {
      ++zeros;
      ++i;
    }
    // Zeros after the point matter only when no nonzero whole digit came first: 1.05 keeps
    // exponent 0.
    if (wholeDigits == 0) {
      exponent = -(zeros + 1);
    }
    while (i < literal.size() && IsDigit(literal[i])) {
      ++i;
    }
  }
  if (i < literal.size() && (literal[i] == 'e' || literal[i] == 'E')) {
    ++i;
    const bool negative = i < literal.size() && literal[i] == '-';
    if (i < literal.size() && (literal[i] == '-' || literal[i] == '+')) {
      ++i;
    }
    int64_t power = 0;
    constexpr int64_t kLimit = int64_t{1} << 40;
    for (; i < literal.size(); ++i) {
      // The clamp on each step keeps power * 10 within 64 bits however many exponent digits there
      // are.
      power = std::min(power * 10 + (literal[i] - '0'), kLimit);
    }
    exponent += negative ? -power : power;
  }
  return exponent;
}

}  // namespace

JsonCursor::JsonCursor(std::string_view text) : text_(text) {
  // A UTF-8 byte-order mark at the very start is allowed and skipped.
  if (!text_.empty() && static_cast<unsigned char>(text_[0]) == 0xEF) {
    if (text_.substr(0, 3) == "\xEF\xBB\xBF") {
      pos_ = 3;
    } else {
      Fail("broken byte-order mark");
    }
  }
}

// The message uses pos_ as it stands, so callers put it on the offending byte before calling.
// Returning false lets them write `return Fail(...)`.
bool JsonCursor::Fail(std::string_view what) {
  if (!failed_) {
    failed_ = true;
    error_.assign(what);
    error_ += " at byte ";
    error_ += std::to_string(pos_);
  }
  pos_ = text_.size();
  return false;
}

void JsonCursor::SkipWhitespace() {
  while (pos_ < text_.size()) {
    const char c = text_[pos_];
    if (c != ' ' && c != '\t' && c != '\n' && c != '\r') {
      return;
    }
    ++pos_;
  }
}

// A mismatch is not an error here, but the whitespace before it stays skipped. Expect is the
// variant that fails.
bool JsonCursor::Consume(char c) {
  SkipWhitespace();
  if (pos_ < text_.size() && text_[pos_] == c) {
    ++pos_;
    return true;
  }
  return false;
}

bool JsonCursor::Expect(char c) {
  if (Consume(c)) {
    return true;
  }
  // The array has no terminating zero, so its length is passed along.
  const char what[] = {'e', 'x', 'p', 'e', 'c', 't', 'e', 'd', ' ', '\'', c, '\''};
  return Fail(std::string_view(what, sizeof(what)));
}

// Decides by the first character alone: `tru` counts as Bool here and is refused only when
// ReadBool compares the whole word.
JsonCursor::Kind JsonCursor::Peek() {
  SkipWhitespace();
  if (failed_ || pos_ >= text_.size()) {
    return Kind::Invalid;
  }
  const char c = text_[pos_];
  switch (c) {
    case '{':
      return Kind::Object;
    case '[':
      return Kind::Array;
    case '"':
      return Kind::String;
    case 't':
    case 'f':
      return Kind::Bool;
    case 'n':
      return Kind::Null;
    default:
      return c == '-' || IsDigit(c) ? Kind::Number : Kind::Invalid;
  }
}

bool JsonCursor::BeginObject() {
  return Expect('{');
}
bool JsonCursor::BeginArray() {
  return Expect('[');
}

// The caller sets `first` to true once per container and leaves it alone after that. False means
// either the closing brace was consumed or the cursor failed, so failed_ tells the two apart.
bool JsonCursor::NextMember(bool& first, std::string_view& key) {
  if (failed_) {
    return false;
  }
  if (first) {
    first = false;
    if (Consume('}')) {
      return false;
    }
  } else if (!Consume(',')) {
    Expect('}');
    return false;
  }
  // This also refuses a trailing comma: in {"a":1,} the brace stands where a key is due.
  if (Peek() != Kind::String) {
    return Fail("expected a key");
  }
  return ReadString(key) && Expect(':');
}

bool JsonCursor::NextElement(bool& first) {
  if (failed_) {
    return false;
  }
  if (first) {
    first = false;
    return !Consume(']');
  }
  // After a comma an element is promised but not checked, so [1,] fails in the read that follows.
  if (Consume(',')) {
    return true;
  }
  Expect(']');
  return false;
}

// Expects pos_ on a byte of 0x80 or above and moves past the whole sequence if it is well formed.
// Only the second byte has a range that depends on the lead: ED A0 80 is refused because A0 is
// above 9F.
bool JsonCursor::CheckUtf8() {
  const auto byte = [this](size_t at) { return static_cast<unsigned char>(text_[at]); };
  const unsigned char lead = byte(pos_);
  size_t length = 0;
  unsigned char low = 0x80;
  unsigned char high = 0xBF;
  if (lead >= 0xC2 && lead <= 0xDF) {
    length = 2;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    length = 3;
    low = lead == 0xE0 ? 0xA0 : 0x80;   // no overlong forms
    high = lead == 0xED ? 0x9F : 0xBF;  // no surrogates
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    length = 4;
    low = lead == 0xF0 ? 0x90 : 0x80;
    high = lead == 0xF4 ? 0x8F : 0xBF;  // nothing above U+10FFFF
  } else {
    return Fail("invalid UTF-8");
  }
  // The length is tested first, so byte(pos_ + 1) is never read past the end of the text.
  if (text_.size() - pos_ < length || byte(pos_ + 1) < low || byte(pos_ + 1) > high) {
    return Fail("invalid UTF-8");
  }
  for (size_t i = 2; i < length; ++i) {
    if (byte(pos_ + i) < 0x80 || byte(pos_ + i) > 0xBF) {
      return Fail("invalid UTF-8");
    }
  }
  pos_ += length;
  return true;
}

bool JsonCursor::ReadEscape() {
  ++pos_;  // the backslash
  if (pos_ >= text_.size()) {
    return Fail("unterminated string");
  }
  const char c = text_[pos_++];
  switch (c) {
    case '"':
    case '\\':
    case '/':
      scratch_.push_back(c);
      return true;
    case 'b':
      scratch_.push_back('\b');
      return true;
    case 'f':
      scratch_.push_back('\f');
      return true;
    case 'n':
      scratch_.push_back('\n');
      return true;
    case 'r':
      scratch_.push_back('\r');
      return true;
    case 't':
      scratch_.push_back('\t');
      return true;
    case 'u':
      break;
    default:
      // Steps back so that the error names the byte of the unknown escape letter.
      --pos_;
      return Fail("invalid escape");
  }
  // Gives -1 for short or non-hex input and moves pos_ only on success.
  const auto readHex4 = [this]() -> int32_t {
    if (text_.size() - pos_ < 4) {
      return -1;
    }
    int32_t code = 0;
    for (int i = 0; i < 4; ++i) {
      const int digit = HexValue(text_[pos_ + i]);
      if (digit < 0) {
        return -1;
      }
      code = code * 16 + digit;
    }
    pos_ += 4;
    return code;
  };
  int32_t code = readHex4();
  if (code < 0) {
    return Fail("invalid \\u escape");
  }
  // A low half may appear only after a high one, which the next branch consumes together with it.
  if (code >= 0xDC00 && code <= 0xDFFF) {
    return Fail("unpaired surrogate");
  }
  if (code >= 0xD800 && code <= 0xDBFF) {
    if (text_.substr(pos_, 2) != "\\u") {
      return Fail("unpaired surrogate");
    }
    pos_ += 2;
    const int32_t low = readHex4();
    // The -1 of a failed read is below 0xDC00, so this test covers bad digits as well.
    if (low < 0xDC00 || low > 0xDFFF) {
      return Fail("unpaired surrogate");
    }
    code = 0x10000 + ((code - 0xD800) << 10) + (low - 0xDC00);
  }
  AppendUtf8(scratch_, static_cast<uint32_t>(code));
  return true;
}

// False is no error: pos_ is unchanged and ReadString goes through the same bytes again slowly. A
// quote found here may be an escaped one, but then the backslash before it makes the sweep give
// up.
bool JsonCursor::TryPlainString(std::string_view& out) {
  // The common case, taken in one sweep: printable ASCII up to the closing quote.
  const char* begin = text_.data() + pos_;
  const void* quote = std::memchr(begin, '"', text_.size() - pos_);
  if (quote == nullptr) {
    return false;
  }
  const size_t length = static_cast<size_t>(static_cast<const char*>(quote) - begin);
  // Eight bytes at a time: any byte below 0x20, a backslash or a byte of 0x80 and above.
  constexpr uint64_t kOnes = 0x0101010101010101ULL;
  constexpr uint64_t kHighs = 0x8080808080808080ULL;
  uint64_t special = 0;
  size_t i = 0;
  for (; i + 8 <= length; i += 8) {
    uint64_t word = 0;
    std::memcpy(&word, begin + i, 8);
    const uint64_t backslash = word ^ (kOnes * '\\');
    // Each term sets a byte's top bit on a hit: 0x0A - 0x20 wraps to 0xEA, and a backslash XORs to
    // 0, then wraps to 0xFF. A borrow can mark a neighbouring byte wrongly, but only after a real
    // hit, so the yes-or-no answer holds.
    special |= word | ((word - kOnes * 0x20) & ~word) | ((backslash - kOnes) & ~backslash);
  }
  // The mask has to come before the tail loop, which records its hits in the lowest bit; masking
  // afterwards would lose them.
  special &= kHighs;
  for (; i < length; ++i) {
    const auto c = static_cast<unsigned char>(begin[i]);
    special |= static_cast<uint64_t>(c < 0x20) | static_cast<uint64_t>(c == '\\') |
               static_cast<uint64_t>(c >= 0x80);
  }
  if (special != 0) {
    return false;
  }
  out = text_.substr(pos_, length);
  pos_ += length + 1;
  return true;
}

bool JsonCursor::ReadString(std::string_view& out) {
  if (!Consume('"')) {
    return Fail("expected a string");
  }
  const size_t start = pos_;
  if (TryPlainString(out)) {
    return true;
  }
  while (pos_ < text_.size()) {  // a view into the text until an escape turns up
    const auto c = static_cast<unsigned char>(text_[pos_]);
    if (c == '"') {
      out = text_.substr(start, pos_ - start);
      ++pos_;
      return true;
    }
    if (c == '\\') {
      break;
    }
    if (c < 0x20) {
      return Fail("control character in a string");
    }
    if (c >= 0x80) {
      if (!CheckUtf8()) {
        return false;
      }
    } else {
      ++pos_;
    }
  }
  // Reached at the first backslash or at the end of the text. The part already checked is copied,
  // because an unescaped string no longer matches the text byte for byte.
  scratch_.assign(text_.substr(start, pos_ - start));
  while (pos_ < text_.size()) {
    const auto c = static_cast<unsigned char>(text_[pos_]);
    if (c == '"') {
      ++pos_;
      out = scratch_;
      return true;
    }
    if (c == '\\') {
      if (!ReadEscape()) {
        return false;
      }
    } else if (c < 0x20) {
      return Fail("control character in a string");
    } else if (c >= 0x80) {
      const size_t from = pos_;
      if (!CheckUtf8()) {
        return false;
      }
      scratch_.append(text_.substr(from, pos_ - from));
    } else {
      scratch_.push_back(static_cast<char>(c));
      ++pos_;
    }
  }
  return Fail("unterminated string");
}

bool JsonCursor::ScanDigits() {
  const size_t start = pos_;
  while (pos_ < text_.size() && IsDigit(text_[pos_])) {
    ++pos_;
  }
  return pos_ > start;
}

// Only tests the range; the double is discarded. 1e400 fails with pos_ put back on its first
// character, while 1e-400 passes.
bool JsonCursor::CheckFinite(size_t start) {
  const std::string_view literal = text_.substr(start, pos_ - start);
  double value = 0;
  const auto [end, error] = std::from_chars(literal.data(), literal.data() + literal.size(), value);
  (void)end;
  // from_chars reports overflow and underflow alike; only overflow makes a number unusable.
  if (error == std::errc::result_out_of_range && DecimalExponent(literal) > 0) {
    pos_ = start;
    return Fail("number out of range");
  }
  return true;
}

bool JsonCursor::ReadNumber(Number& out) {
  SkipWhitespace();
  const size_t start = pos_;
  if (pos_ < text_.size() && text_[pos_] == '-') {
    ++pos_;
  }
  if (pos_ >= text_.size() || !IsDigit(text_[pos_])) {
    return Fail("invalid number");
  }
  // A leading zero stands alone: in 01 the number ends after the 0, and the 1 is left for the next
  // read to refuse.
  if (text_[pos_] == '0') {
    ++pos_;
  } else {
    ScanDigits();
  }
  out = Number{};
  // Describes the spelling, not the value: 1.0 and 1e3 both count as not integral.
  out.integral = true;
  if (pos_ < text_.size() && text_[pos_] == '.') {
    ++pos_;
    out.integral = false;
    if (!ScanDigits()) {
      return Fail("invalid number");
    }
  }
  if (pos_ < text_.size() && (text_[pos_] == 'e' || text_[pos_] == 'E')) {
    ++pos_;
    out.integral = false;
    if (pos_ < text_.size() && (text_[pos_] == '+' || text_[pos_] == '-')) {
      ++pos_;
    }
    if (!ScanDigits()) {
      return Fail("invalid number");
    }
  }
  if (!out.integral) {
    return CheckFinite(start);
  }
  const bool negative = text_[start] == '-';
  const size_t digits = pos_ - start - (negative ? 1 : 0);
  // The largest 18-digit number is below 2^63, so the plain loop cannot overflow. For -12, digits
  // is 2 and the loop starts after the sign.
  if (digits <= 18) {  // fits without overflow: no need for the general conversion
    int64_t value = 0;
    for (size_t i = pos_ - digits; i < pos_; ++i) {
      value = value * 10 + (text_[i] - '0');
    }
    out.value = negative ? -value : value;
    return true;
  }
  const char* first = text_.data() + start;
  const auto [end, error] = std::from_chars(first, text_.data() + pos_, out.value);
  (void)end;
  // An integer too big for 64 bits is clamped and flagged rather than refused, unless it is beyond
  // a double too, as one of 400 digits is.
  if (error == std::errc::result_out_of_range) {
    out.saturated = true;
    out.value =
        negative ? std::numeric_limits<int64_t>::min() : std::numeric_limits<int64_t>::max();
    return CheckFinite(start);
  }
  return true;
}

bool JsonCursor::SkipLiteral(std::string_view word) {
  if (text_.substr(pos_, word.size()) != word) {
    return Fail("invalid literal");
  }
  pos_ += word.size();
  return true;
}

bool JsonCursor::ReadBool(bool& out) {
  if (Peek() != Kind::Bool) {
    return Fail("expected true or false");
  }
  out = text_[pos_] == 't';
  return SkipLiteral(out ? "true" : "false");
}

bool JsonCursor::SkipScalar() {
  std::string_view text;
  Number number;
  bool flag = false;
  switch (Peek()) {
    case Kind::String:
      return ReadString(text);
    case Kind::Number:
      return ReadNumber(number);
    case Kind::Bool:
      return ReadBool(flag);
    case Kind::Null:
      return SkipLiteral("null");
    default:
      return Fail("expected a value");
  }
}

// Keeps open containers in a string instead of recursing, so deep nesting does not use up the call
// stack. In [1,{}] the ']' is pushed, 1 is skipped, the comma leads to {}, which is complete at
// once, and the final ']' empties the stack.
bool JsonCursor::SkipValue() {
  std::string closers;  // the containers still open, innermost last
  std::string_view key;
  while (true) {
    const Kind kind = Peek();
    bool first = true;
    if (kind == Kind::Object || kind == Kind::Array) {
      // Peek has already skipped whitespace, so pos_ is on the bracket itself.
      ++pos_;
      const bool hasContent = kind == Kind::Object ? NextMember(first, key) : NextElement(first);
      if (hasContent) {
        closers.push_back(kind == Kind::Object ? '}' : ']');
        continue;
      }
      if (failed_) {
        return false;
      }
    } else if (!SkipScalar()) {
      return false;
    }
    // A value is complete: step past the containers it completes.
    while (true) {
      if (closers.empty()) {
        return true;
      }
      // The container on top has just had a value, so a comma or its closer must come next.
      first = false;
      const bool more = closers.back() == '}' ? NextMember(first, key) : NextElement(first);
      if (more) {
        break;
      }
      if (failed_) {
        return false;
      }
      closers.pop_back();
    }
  }
}

// Call it after the root value has been read. It also returns false for a failure from any earlier
// call, so it can serve as the final verdict.
bool JsonCursor::FinishDocument() {
  SkipWhitespace();
  if (!failed_ && pos_ != text_.size()) {
    return Fail("unexpected text after the value");
  }
  return !failed_;
}

}  // namespace Common
