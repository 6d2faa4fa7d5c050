#pragma once

#include <limits>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <variant>
#include <vector>

#include "engine/core/Color.h"
#include "engine/core/Gradient.h"
#include "game/core/AssetReader.h"

namespace Common {

// How the asset reference writes the values of tunables.
namespace TunableText {
// Shortest form that reads back the same float; whole numbers plain; a minus sign for negatives.
std::string Number(double value, bool whole);
// "\"#RRGGBB\"", or "\"#RRGGBBAA\"" when not opaque.
std::string Colour(const engine::Color& colour);
// "0.01–60", "≥ 0", "≤ 5", or "" when the type's limits leave both sides open.
std::string Range(double min, double max, bool whole);
std::string Join(const std::vector<std::string>& parts);
}  // namespace TunableText

// `out = Gradient(from, to)`, kept out of line: inlined into the reading of a whole table, GCC 12
// at -O3 takes the gradient for a smaller field of the table and warns of an overflow.
void AssignGradient(engine::Gradient& out, engine::Color from, engine::Color to);

// One tuning value of a kind's description (the data all buildings or units of the kind share,
// kept apart from the components on the map): its key in the asset file, its default, the range
// the file must keep to and its line in the asset reference, docs/assets.md. A kind declares its
// values once, in a table of these over its description's fields; the same table gives the
// description its defaults, reads and checks the file and writes the reference, and a component
// that derives from the description is tuned by copying it whole.
//
// Numbers carry a range (inclusive; the limits of the type leave a side open) and a unit for the
// reference ("seconds", "units", "" for none). Colours are "#RRGGBB[AA]"; a gradient is read from
// a list of one or two colours (one: a plain colour), its default plain white, or from exactly
// two colours with a default of its own. Flags are true or false.
template <typename Owner>
class Tunable {
 public:
  template <typename T>
  struct Range {
    T min = std::numeric_limits<T>::lowest();
    T max = std::numeric_limits<T>::max();
  };

  // A number: a float or an int field.
  template <typename N>
  requires std::is_same_v<N, float> || std::is_same_v<N, int> Tunable(
      std::string_view key, N Owner::*field, std::type_identity_t<N> fallback,
      Range<std::type_identity_t<N>> range, std::string_view unit, std::string_view meaning)
      : key_(key),
        field_(field),
        number_(fallback),
        min_(range.min),
        max_(range.max),
        unit_(unit),
        meaning_(meaning) {}
  Tunable(std::string_view key, engine::Color Owner::*field, engine::Color fallback,
          std::string_view meaning)
      : key_(key), field_(field), colour_(fallback), meaning_(meaning) {}
  Tunable(std::string_view key, engine::Gradient Owner::*field, std::string_view meaning)
      : key_(key), field_(field), meaning_(meaning) {}
  // A gradient the file gives as exactly two colours, from and to.
  Tunable(std::string_view key, engine::Gradient Owner::*field, engine::Color from,
          engine::Color to, std::string_view meaning)
      : key_(key), field_(field), colour_(from), colourTo_(to), pair_(true), meaning_(meaning) {}
  Tunable(std::string_view key, std::string Owner::*field, std::string_view fallback,
          std::string_view meaning)
      : key_(key), field_(field), text_(fallback), meaning_(meaning) {}
  Tunable(std::string_view key, bool Owner::*field, bool fallback, std::string_view meaning)
      : key_(key), field_(field), number_(fallback ? 1 : 0), meaning_(meaning) {}

  // The file must give the value (its default only stands until the file is read).
  Tunable Required() const {
    Tunable copy = *this;
    copy.need_ = Need::Required;
    return copy;
  }
  // How a two-colour gradient's file names the problem when it gives another count of colours.
  Tunable PairProblem(std::string_view problem) const {
    Tunable copy = *this;
    copy.pairProblem_ = problem;
    return copy;
  }

  std::string_view Key() const { return key_; }

  void SetDefault(Owner& owner) const;
  // Reads the value if the file gives it (reports it missing when required); out of range or of
  // the wrong type, the problem is reported as the reader words it and the value is kept.
  bool Read(AssetReader& entry, Owner& owner) const;
  // "| `<prefix><key>` | <type and range> | <default> | <meaning> |"
  std::string ReferenceLine(std::string_view prefix) const;

  // The whole table at once.
  static void SetDefaults(std::span<const Tunable> table, Owner& owner) {
    for (const Tunable& tunable : table) {
      tunable.SetDefault(owner);
    }
  }
  static bool ReadAll(std::span<const Tunable> table, AssetReader& entry, Owner& owner) {
    bool sound = true;
    for (const Tunable& tunable : table) {
      sound = tunable.Read(entry, owner) && sound;
    }
    return sound;
  }
  // The reference's lines of the values, in table order.
  static std::vector<std::string> ReferenceLines(std::span<const Tunable> table,
                                                 std::string_view prefix) {
    std::vector<std::string> lines;
    for (const Tunable& tunable : table) {
      lines.push_back(tunable.ReferenceLine(prefix));
    }
    return lines;
  }

 private:
  using Field = std::variant<float Owner::*, int Owner::*, engine::Color Owner::*,
                             engine::Gradient Owner::*, std::string Owner::*, bool Owner::*>;

  std::string TypeText() const;
  std::string DefaultText() const;

  std::string_view key_;
  Field field_;
  double number_ = 0;
  double min_ = 0;
  double max_ = 0;
  engine::Color colour_ = engine::Color::White();
  engine::Color colourTo_ = engine::Color::White();
  bool pair_ = false;
  std::string_view pairProblem_ = "must hold two colours: from and to";
  std::string_view text_;
  std::string_view unit_;
  std::string_view meaning_;
  Need need_ = Need::Optional;
};

template <typename Owner>
void Tunable<Owner>::SetDefault(Owner& owner) const {
  std::visit(
      [&](auto member) {
        using T = std::remove_cvref_t<decltype(owner.*member)>;
        if constexpr (std::is_same_v<T, float> || std::is_same_v<T, int>) {
          owner.*member = static_cast<T>(number_);
        } else if constexpr (std::is_same_v<T, bool>) {
          owner.*member = number_ != 0;
        } else if constexpr (std::is_same_v<T, engine::Color>) {
          owner.*member = colour_;
        } else if constexpr (std::is_same_v<T, engine::Gradient>) {
          owner.*member = pair_ ? engine::Gradient(colour_, colourTo_) : engine::Gradient();
        } else {
          owner.*member = std::string(text_);
        }
      },
      field_);
}

template <typename Owner>
bool Tunable<Owner>::Read(AssetReader& entry, Owner& owner) const {
  return std::visit(
      [&](auto member) {
        using T = std::remove_cvref_t<decltype(owner.*member)>;
        T& out = owner.*member;
        if constexpr (std::is_same_v<T, float>) {
          return entry.Float(key_, out, need_, static_cast<float>(min_), static_cast<float>(max_));
        } else if constexpr (std::is_same_v<T, int>) {
          return entry.Int(key_, out, need_, static_cast<int>(min_), static_cast<int>(max_));
        } else if constexpr (std::is_same_v<T, bool>) {
          return entry.Bool(key_, out, need_);
        } else if constexpr (std::is_same_v<T, engine::Color>) {
          return entry.Colour(key_, out, need_);
        } else if constexpr (std::is_same_v<T, engine::Gradient>) {
          std::vector<engine::Color> colours;
          if (!entry.ColourList(key_, colours, need_)) {
            return false;
          }
          if (colours.empty() && !(pair_ && need_ == Need::Required)) {
            return true;
          }
          if (pair_ && colours.size() != 2) {
            entry.FieldProblem(key_, pairProblem_);
            return false;
          }
          AssignGradient(out, colours[0], colours[colours.size() > 1 ? 1 : 0]);
          return true;
        } else {
          return entry.Text(key_, out, need_);
        }
      },
      field_);
}

template <typename Owner>
std::string Tunable<Owner>::TypeText() const {
  std::vector<std::string> parts;
  if (std::holds_alternative<engine::Color Owner::*>(field_)) {
    parts.emplace_back("colour");
  } else if (std::holds_alternative<engine::Gradient Owner::*>(field_)) {
    parts.emplace_back(pair_ ? "two colours" : "one or two colours");
  } else if (std::holds_alternative<std::string Owner::*>(field_)) {
    parts.emplace_back("text");
  } else if (std::holds_alternative<bool Owner::*>(field_)) {
    parts.emplace_back("flag");
  } else {
    const bool whole = std::holds_alternative<int Owner::*>(field_);
    if (!unit_.empty()) {
      parts.emplace_back(unit_);
    }
    if (whole) {
      parts.emplace_back("whole");
    }
    const std::string range = TunableText::Range(min_, max_, whole);
    if (!range.empty()) {
      parts.push_back(range);
    }
    if (parts.empty()) {
      parts.emplace_back("number");
    }
  }
  if (need_ == Need::Required) {
    parts.emplace_back("required");
  }
  return TunableText::Join(parts);
}

template <typename Owner>
std::string Tunable<Owner>::DefaultText() const {
  if (need_ == Need::Required) {
    return "\xE2\x80\x94";  // em dash: there is none
  }
  return std::visit(
      [&](auto member) -> std::string {
        using T = std::remove_cvref_t<decltype(std::declval<Owner&>().*member)>;
        if constexpr (std::is_same_v<T, float> || std::is_same_v<T, int>) {
          return TunableText::Number(number_, std::is_same_v<T, int>);
        } else if constexpr (std::is_same_v<T, bool>) {
          return number_ != 0 ? "true" : "false";
        } else if constexpr (std::is_same_v<T, engine::Color>) {
          return TunableText::Colour(colour_);
        } else if constexpr (std::is_same_v<T, engine::Gradient>) {
          return pair_ ? TunableText::Colour(colour_) + ", " + TunableText::Colour(colourTo_)
                       : "white";
        } else {
          return "\"" + std::string(text_) + "\"";
        }
      },
      field_);
}

template <typename Owner>
std::string Tunable<Owner>::ReferenceLine(std::string_view prefix) const {
  return "| `" + std::string(prefix) + std::string(key_) + "` | " + TypeText() + " | " +
         DefaultText() + " | " + std::string(meaning_) + " |";
}

}  // namespace Common
