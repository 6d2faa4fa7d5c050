#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace Common {

// A forward-only reader over one JSON text (RFC 8259): the save game's reader pulls values from
// it one by one and skips what it does not know. It accepts exactly the texts a strict JSON parser
// accepts (UTF-8 checked, surrogate escapes paired, no trailing content, numbers must be finite as
// doubles), keeps no tree and allocates only to decode strings that contain escapes.
//
// The first error stops the cursor: every later call fails and Error() tells what was wrong and
// at which byte.
class JsonCursor {
 public:
  enum class Kind { Object, Array, String, Number, Bool, Null, Invalid };

  // A number as read: `integral` when written without fraction or exponent; `value` is then the
  // integer, saturated at the ends of int64_t (`saturated` tells when that happened).
  struct Number {
    bool integral = false;
    bool saturated = false;
    int64_t value = 0;
  };

  explicit JsonCursor(std::string_view text);

  bool Failed() const { return failed_; }
  const std::string& Error() const { return error_; }

  // The kind of the next value (whitespace skipped); Invalid when no value can start there.
  Kind Peek();

  // Object members: call with `first` true before the first member; each call reads the next
  // key and its colon, and returns false at the closing brace or on an error.
  bool BeginObject();
  bool NextMember(bool& first, std::string_view& key);
  // Array elements, in the same way; true when an element follows.
  bool BeginArray();
  bool NextElement(bool& first);

  // The next value of that kind; false (and the cursor fails) when it is another kind. A string
  // view stays valid until the next string is read.
  bool ReadString(std::string_view& out);
  bool ReadNumber(Number& out);
  bool ReadBool(bool& out);
  // Any value, checked, at any depth.
  bool SkipValue();

  // True when only whitespace is left; fails otherwise.
  bool FinishDocument();

 private:
  bool Fail(std::string_view what);
  void SkipWhitespace();
  bool Consume(char c);
  bool Expect(char c);
  bool SkipLiteral(std::string_view word);
  bool SkipScalar();
  bool TryPlainString(std::string_view& out);
  bool ReadEscape();
  bool CheckUtf8();
  bool ScanDigits();
  bool CheckFinite(size_t start);

  std::string_view text_;
  size_t pos_ = 0;
  bool failed_ = false;
  std::string error_;
  std::string scratch_;  // decoded text of strings with escapes
};

}  // namespace Common
