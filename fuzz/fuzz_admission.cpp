// The admission of a run from three arbitrary field texts (r, m and h of the switched-on row, which
// the first byte chooses). Whatever is typed, the press either admits a run with values inside the
// bench's ranges and no field red, or shows exactly one of the eight messages with the field it
// names red, or ends with the conversion's EConvertError or the store's EOverflow and no mark.

#include <fuzzer/FuzzedDataProvider.h>

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "fuzz_check.h"
#include "numbers/decimal_constants.h"
#include "numbers/decimal_text.h"
#include "numbers/errors.h"
#include "simulation/admission.h"
#include "simulation/dynamics.h"
#include "simulation/state.h"

namespace {

using oberbeck::InputField;

constexpr InputField kAllFields[] = {InputField::Param1,  InputField::Param2, InputField::Param3,
                                     InputField::Param4,  InputField::Param5, InputField::Param6,
                                     InputField::Param7,  InputField::Param8, InputField::Param9,
                                     InputField::Param10, InputField::Edit8,  InputField::Edit9,
                                     InputField::Edit61};

// The window's fields as the admission sees them. Every field starts red, as after earlier faults.
class Fields : public oberbeck::AdmissionControls {
 public:
  explicit Fields(int row) : row_(row) { red.insert(std::begin(kAllFields), std::end(kAllFields)); }

  bool RowSwitchOn(int row) const override { return row == row_; }
  std::string FieldText(InputField field) const override {
    const auto it = texts.find(field);
    return it == texts.end() ? std::string() : it->second;
  }
  void SetFieldRed(InputField field, bool is_red) override {
    FUZZ_CHECK(messages.empty(), "no field changes colour after the message");
    if (is_red) {
      red.insert(field);
    } else {
      red.erase(field);
    }
  }
  void ShowInputError(const std::string& message) override { messages.push_back(message); }

  std::map<InputField, std::string> texts;
  std::set<InputField> red;
  std::vector<std::string> messages;

 private:
  int row_;
};

int MessageNumber(const std::string& message) {
  for (int n = 1; n <= 8; ++n) {
    if (oberbeck::AdmissionMessage(n) == message) return n;
  }
  return 0;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  // The first byte chooses the row; the rest are r, m and h, each ended by a backslash and another
  // character (two backslashes stand for one).
  if (size == 0) return 0;
  const int row = 1 + data[0] % 10;
  FuzzedDataProvider input(data + 1, size - 1);
  const bool table1 = row <= 5;
  const InputField distField = table1 ? oberbeck::ParamField(row) : InputField::Edit9;
  const InputField massField = table1 ? InputField::Edit8 : oberbeck::ParamField(row);

  Fields fields(row);
  fields.texts[distField] = input.ConsumeRandomLengthString();
  fields.texts[massField] = input.ConsumeRandomLengthString();
  fields.texts[InputField::Edit61] = input.ConsumeRandomLengthString();
  // The other rows' fields hold texts too; the admission must not read them.
  for (const InputField f : kAllFields) fields.texts.emplace(f, "не то поле");

  oberbeck::SimulationState state;
  bool admitted = false;
  try {
    admitted = oberbeck::AdmitRun(fields, state);
  } catch (const oberbeck::EConvertError&) {
    FUZZ_CHECK(fields.messages.empty() && fields.red.empty(), "a conversion fault marks nothing");
    return 0;
  } catch (const oberbeck::EOverflow&) {
    FUZZ_CHECK(fields.messages.empty() && fields.red.empty(), "an overflow marks nothing");
    return 0;
  }
  // Any other exception escapes and libFuzzer reports it as a crash.

  if (admitted) {
    FUZZ_CHECK(fields.messages.empty(), "an admitted run shows no message");
    FUZZ_CHECK(fields.red.empty(), "an admitted run leaves no field red");
    FUZZ_CHECK(state.WeightDist >= oberbeck::decimal::k0_02 &&
                   state.WeightDist <= oberbeck::Extended(0.25),
               "0.02 <= r <= 0.25");
    FUZZ_CHECK(state.LoadMass >= oberbeck::Extended(0) && state.LoadMass <= oberbeck::decimal::k0_3,
               "0 <= m <= 0.3");
    const oberbeck::Extended h = oberbeck::StrToFloat(fields.texts[InputField::Edit61]);
    FUZZ_CHECK(h >= oberbeck::Extended(0) && h <= oberbeck::decimal::k0_45, "0 <= h <= 0.45");
    FUZZ_CHECK(std::isfinite(state.AngAccel) && state.AngAccel > 0.0, "eps is positive, finite");
    FUZZ_CHECK(
        state.LoadMass == oberbeck::StoreDouble(oberbeck::StrToFloat(fields.texts[massField])),
        "m is the typed mass as stored");
    FUZZ_CHECK(
        state.WeightDist == oberbeck::StoreDouble(oberbeck::StrToFloat(fields.texts[distField])),
        "r is the typed distance as stored");
    FUZZ_CHECK(state.WeightInertia == oberbeck::InertiaOfWeights(state.WeightDist), "I = I(r)");
    return 0;
  }

  FUZZ_CHECK(fields.messages.size() == 1, "a refused press shows exactly one message");
  FUZZ_CHECK(fields.red.size() <= 1, "a refused press marks at most one field");
  const int n = MessageNumber(fields.messages.front());
  FUZZ_CHECK(n != 0, "the message is one of the eight");
  // The field each message names.
  std::set<InputField> expected;
  switch (n) {
    case 1:
    case 4:
      expected = {distField};
      break;
    case 2:
    case 3:
      expected = {massField};
      break;
    case 5:
      expected = {InputField::Edit9};
      break;
    case 6:
    case 7:
      expected = {InputField::Edit61};
      break;
    default:
      break;
  }
  FUZZ_CHECK(fields.red == expected, "the red field is the one the message names");
  FUZZ_CHECK(n == 1 ? table1 : true, "message 1 only in table 1");
  FUZZ_CHECK(n == 5 ? !table1 : true, "message 5 only in table 2");
  return 0;
}
