// The admission of a run: the order of its tests, its messages and red marks, and what it stores.
#include "simulation/admission.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "fake_inputs.h"
#include "numbers/decimal_text.h"
#include "numbers/errors.h"
#include "simulation/dynamics.h"

namespace oberbeck {
namespace {

// The row counts through both tables, 1 to 5 and 6 to 10, and decides which of edit8 and edit9 is
// read. The other may hold text all the same: Row5UsesEdit8 fills edit9 and still expects the
// complaint about an empty Edit8.
struct Case {
  const char* name;
  int row;
  std::string rowText, edit8, edit9, edit61;
  int message;  // 0: admitted
  // Empty for an admitted press and also for message 8, which blames no single field.
  std::optional<InputField> red;
};

// GoogleTest prints a failing parameter through this operator; without it the struct would appear
// as raw bytes.
std::ostream& operator<<(std::ostream& os, const Case& c) {
  return os << c.name;
}

class Admission : public ::testing::TestWithParam<Case> {};

TEST_P(Admission, GivesTheFirstFaultOrAdmits) {
  const Case& c = GetParam();
  FakeInputs inputs;
  inputs.switchedOn = c.row;
  inputs.texts[ParamField(c.row)] = c.rowText;
  inputs.texts[InputField::Edit8] = c.edit8;
  inputs.texts[InputField::Edit9] = c.edit9;
  inputs.texts[InputField::Edit61] = c.edit61;
  SimulationState state;

  const bool admitted = AdmitRun(inputs, state);

  EXPECT_EQ(admitted, c.message == 0);
  if (c.message == 0) {
    EXPECT_TRUE(inputs.messages.empty());
  } else {
    // ASSERT ends the test here, since the lines below index the messages and the end of the log.
    ASSERT_EQ(inputs.messages.size(), 1u);
    EXPECT_EQ(inputs.messages[0], AdmissionMessage(c.message));
    // The field turns red before the message appears.
    EXPECT_EQ(inputs.log.back(), "message");
    if (c.red) {
      EXPECT_EQ(inputs.log[inputs.log.size() - 2],
                "red " + std::to_string(static_cast<int>(*c.red)));
    }
  }
  // Comparing whole sets also catches a mark on a second field, or one left by an admitted press
  // or by message 8.
  EXPECT_EQ(inputs.red, c.red ? std::set<InputField>{*c.red} : std::set<InputField>{});
}

using F = InputField;

// Cases with two faults fix the order: the row's own field is tested for emptiness before the
// other box (RowAndMassEmpty gives 1, Table2MassAndREmpty gives 2), and the mass range before that
// of r (MassAndRBothOut and Table2BothOut give 3). The ends belong to the ranges, though a mass of
// 0 then fails as too light. A path of 1E400 gets message 7 and no exception, so its range test
// does not depend on storing a double; an r of 1E-400 becomes 0 and falls below 0,02.
INSTANTIATE_TEST_SUITE_P(
    Table, Admission,
    ::testing::Values(
        // Table 1: r in the row's field, m in Edit8.
        Case{"StartUpEmptyRow", 1, "", "0,050", "0,17", "0,40", 1, F::Param1},
        Case{"RowAndMassEmpty", 1, "", "", "", "", 1, F::Param1},
        Case{"RowAndPathEmpty", 3, "", "0,050", "", "", 1, F::Param3},
        Case{"MassEmpty", 2, "0,1", "", "", "0,40", 2, F::Edit8},
        Case{"Worked", 1, "0,1", "0,050", "", "0,40", 0, std::nullopt},
        Case{"RAtLowerEnd", 1, "0,02", "0,050", "", "0,40", 0, std::nullopt},
        Case{"RAtUpperEnd", 5, "0,25", "0,050", "", "0,40", 0, std::nullopt},
        Case{"RBelow", 1, "0,019", "0,050", "", "0,40", 4, F::Param1},
        Case{"RAbove", 4, "0,251", "0,050", "", "0,40", 4, F::Param4},
        Case{"RTinyBecomesZero", 1, "1E-400", "0,050", "", "0,40", 4, F::Param1},
        Case{"MassZeroTooLight", 1, "0,1", "0", "", "0,40", 8, std::nullopt},
        Case{"MassNegativeZeroTooLight", 1, "0,1", "-0", "", "0,40", 8, std::nullopt},
        Case{"MassAtUpperEnd", 1, "0,1", "0,3", "", "0,40", 0, std::nullopt},
        Case{"MassNegative", 1, "0,1", "-0,01", "", "0,40", 3, F::Edit8},
        Case{"MassAbove", 1, "0,1", "0,31", "", "0,40", 3, F::Edit8},
        Case{"MassAndRBothOut", 1, "0,3", "0,31", "", "0,40", 3, F::Edit8},
        Case{"MassJustTooLight", 1, "0,1", "0,0122", "", "0,40", 8, std::nullopt},
        Case{"MassJustEnough", 1, "0,1", "0,0123", "", "0,40", 0, std::nullopt},
        Case{"PathEmpty", 1, "0,1", "0,050", "", "", 6, F::Edit61},
        Case{"PathZero", 1, "0,1", "0,050", "", "0", 0, std::nullopt},
        Case{"PathAtUpperEnd", 1, "0,1", "0,050", "", "0,45", 0, std::nullopt},
        Case{"PathNegative", 1, "0,1", "0,050", "", "-0,01", 7, F::Edit61},
        Case{"PathAbove", 1, "0,1", "0,050", "", "0,46", 7, F::Edit61},
        Case{"PathBeyondDoubleRange", 1, "0,1", "0,050", "", "1E400", 7, F::Edit61},
        Case{"PathTinyIsZero", 1, "0,1", "0,050", "", "1E-5000", 0, std::nullopt},
        Case{"BlanksAround", 1, " 0,1 ", "  0,050", "", "0,40  ", 0, std::nullopt},
        Case{"Row5UsesEdit8", 5, "0,1", "", "0,1", "0,40", 2, F::Edit8},
        // Table 2: m in the row's field, r in Edit9.
        Case{"Table2MassEmpty", 6, "", "0,050", "0,17", "0,40", 2, F::Param6},
        Case{"Table2MassAndREmpty", 8, "", "0,050", "", "0,40", 2, F::Param8},
        Case{"Table2REmpty", 7, "0,05", "0,050", "", "0,40", 5, F::Edit9},
        Case{"Table2BothOut", 7, "0,31", "0,050", "0,3", "0,40", 3, F::Param7},
        Case{"Table2ROut", 9, "0,05", "0,050", "0,3", "0,40", 4, F::Edit9},
        Case{"Table2TooLight", 10, "0,012", "", "0,1", "0,40", 8, std::nullopt},
        Case{"Table2PathOut", 10, "0,1", "", "0,17", "0,46", 7, F::Edit61},
        Case{"Table2Admitted", 10, "0,1", "", "0,17", "0,40", 0, std::nullopt}),
    [](const ::testing::TestParamInfo<Case>& info) { return std::string(info.param.name); });

// The table above compares with AdmissionMessage itself, so a changed wording would pass there;
// the literals here pin it.
TEST(AdmissionMessages, AreTheProgramsTexts) {
  EXPECT_EQ(AdmissionMessage(1), "Введите r - расстояние от оси вращения до привесок!");
  EXPECT_EQ(AdmissionMessage(2), "Введите m - массу груза!");
  EXPECT_EQ(AdmissionMessage(3), "Масса груза в диапазоне от 0 до 0,3 кг!");
  EXPECT_EQ(AdmissionMessage(4),
            "Расстояние от оси вращения до привесок в диапазоне от 0,02 до 0,25 м!");
  // Differs from message 1 by a second blank after the dash. Message 1 belongs to table 1 and this
  // one to table 2, so the two must not be merged.
  EXPECT_EQ(AdmissionMessage(5), "Введите r -  расстояние от оси вращения до привесок!");
  EXPECT_EQ(AdmissionMessage(6), "Введите h - проходимый грузом путь!");
  EXPECT_EQ(AdmissionMessage(7), "Проходимый грузом путь в диапазоне от 0 до 0,45 м!");
  EXPECT_EQ(AdmissionMessage(8), "Масса груза не достаточна!");
}

// Inputs and state live through one whole test, so a second press meets what the first left
// behind.
class AdmissionState : public ::testing::Test {
 protected:
  // Fills the fields of a table 1 row, which fits the default switchedOn of 1. The arguments run
  // r, m, h, although the admission converts m first.
  void Type(const std::string& r, const std::string& m, const std::string& h) {
    inputs.texts[F::Param1] = r;
    inputs.texts[F::Edit8] = m;
    inputs.texts[F::Edit61] = h;
  }
  FakeInputs inputs;
  SimulationState state;
};

TEST_F(AdmissionState, AnAdmittedPressStoresTheWorkedValues) {
  Type("0,1", "0,05", "0,40");
  ASSERT_TRUE(AdmitRun(inputs, state));
  EXPECT_EQ(state.WeightDist, 0.1);
  EXPECT_EQ(state.LoadMass, 0.05);
  // The same doubles as the worked cases in dynamics_test.cpp for r = 0,1 and m = 0,05; a change
  // to the formulas has to be carried to both.
  EXPECT_EQ(state.WeightInertia, 0.008046666666666667);
  EXPECT_EQ(state.AngAccel, 0.7072992003058591);
  // Admission prepares the run but leaves starting it to the caller.
  EXPECT_FALSE(state.Running);
}

TEST_F(AdmissionState, EveryRedMarkIsClearedFirst) {
  inputs.red = {F::Param1, F::Param6, F::Edit8, F::Edit9, F::Edit61};
  Type("", "", "");
  EXPECT_FALSE(AdmitRun(inputs, state));
  // Guards the indexing below: ten row fields and three boxes make thirteen clears, sent even to
  // fields that were not red.
  ASSERT_GE(inputs.log.size(), 13u);
  for (int f = 0; f < 13; ++f) EXPECT_EQ(inputs.log[f], "clear " + std::to_string(f));
  EXPECT_EQ(inputs.red, std::set<InputField>{F::Param1});

  Type("0,1", "0,05", "0,40");
  inputs.log.clear();
  EXPECT_TRUE(AdmitRun(inputs, state));
  EXPECT_TRUE(inputs.red.empty());
  // Exactly the thirteen clears: an admitted press adds neither a red mark nor a message.
  EXPECT_EQ(inputs.log.size(), 13u);
}

// r and m are stored before their ranges are tested, so the refused r = 0,3 replaces the old
// distance. The sentinels 1.0 and 2.0 show that inertia and acceleration were not reached.
TEST_F(AdmissionState, RejectedValuesStayStoredButNotTheDerivedOnes) {
  state.WeightInertia = 1.0;
  state.AngAccel = 2.0;
  Type("0,3", "0,2", "0,40");
  EXPECT_FALSE(AdmitRun(inputs, state));
  EXPECT_EQ(state.LoadMass, 0.2);
  EXPECT_EQ(state.WeightDist, 0.3);
  EXPECT_EQ(state.WeightInertia, 1.0);
  EXPECT_EQ(state.AngAccel, 2.0);

  // Now r and m are good and only the path is out. The inertia is still the sentinel, so it is
  // computed after the path's range test.
  Type("0,1", "0,05", "0,5");
  EXPECT_FALSE(AdmitRun(inputs, state));
  EXPECT_EQ(state.WeightDist, 0.1);
  EXPECT_EQ(state.WeightInertia, 1.0);
}

// Whether the load is too light is told from the computed acceleration, so both derived values are
// already stored when message 8 appears.
TEST_F(AdmissionState, TooLightStillStoresInertiaAndAcceleration) {
  Type("0,1", "0,0122", "0,40");
  EXPECT_FALSE(AdmitRun(inputs, state));
  EXPECT_EQ(state.WeightInertia, 0.008046666666666667);
  EXPECT_EQ(state.AngAccel,
            AngularAcceleration(0.008046666666666667, StoreDouble(StrToFloat("0,0122"))));
  EXPECT_LT(state.AngAccel, 0.0);
  EXPECT_TRUE(inputs.red.empty());
}

struct Malformed {
  const char* name;
  std::string r, m, h;
  const char* quoted;  // the text the error names
  // What the state holds after the exception; -1.0 and -2.0 are the values set before the press
  // and mean that the conversion was not reached.
  double massAfter, distAfter;
};

std::ostream& operator<<(std::ostream& os, const Malformed& c) {
  return os << c.name;
}

// WithParamInterface adds just the parameter; TestWithParam would bring in a second testing::Test
// base beside the fixture's.
class AdmissionThrows : public AdmissionState, public ::testing::WithParamInterface<Malformed> {};

// The conversions run m, r, h; a value converted before the failure stays stored, no field is red.
TEST_P(AdmissionThrows, AtTheFirstMalformedText) {
  const Malformed& c = GetParam();
  state.LoadMass = -1.0;
  state.WeightDist = -2.0;
  Type(c.r, c.m, c.h);
  // A try block instead of EXPECT_THROW, because the text of the exception is checked too.
  try {
    AdmitRun(inputs, state);
    ADD_FAILURE() << "no exception";
  } catch (const EConvertError& e) {
    EXPECT_EQ(std::string(e.what()),
              std::string("'") + c.quoted + "' is not a valid floating point value");
  }
  EXPECT_EQ(state.LoadMass, c.massAfter);
  EXPECT_EQ(state.WeightDist, c.distAfter);
  EXPECT_TRUE(inputs.red.empty());
  EXPECT_TRUE(inputs.messages.empty());
}

// PointInMass has a point in both r and m, and the error names the mass, which proves that m is
// converted first. Blanks alone do not count as empty: they pass the emptiness test and fail in
// the conversion.
INSTANTIATE_TEST_SUITE_P(
    Table, AdmissionThrows,
    ::testing::Values(Malformed{"PointInMass", "0.1", "0.05", "0,40", "0.05", -1.0, -2.0},
                      Malformed{"PointInR", "0.1", "0,05", "0,40", "0.1", 0.05, -2.0},
                      Malformed{"BlankR", "   ", "0,05", "0,40", "   ", 0.05, -2.0},
                      Malformed{"LettersInPath", "0,1", "0,05", "abc", "abc", 0.05, 0.1},
                      Malformed{"BlankPath", "0,1", "0,05", " ", " ", 0.05, 0.1},
                      Malformed{"PathWithUnit", "0,1", "0,05", "0,4 м", "0,4 м", 0.05, 0.1}),
    [](const ::testing::TestParamInfo<Malformed>& info) { return std::string(info.param.name); });

// The overflow comes before the assignment, so the old mass of 7.0 survives. In the second press m
// is converted and stored before r overflows.
TEST_F(AdmissionState, AMassBeyondTheDoubleRangeOverflowsAndIsNotStored) {
  state.LoadMass = 7.0;
  Type("0,1", "1E400", "0,40");
  EXPECT_THROW(AdmitRun(inputs, state), EOverflow);
  EXPECT_EQ(state.LoadMass, 7.0);

  Type("-1E400", "0,05", "0,40");
  EXPECT_THROW(AdmitRun(inputs, state), EOverflow);
  EXPECT_EQ(state.LoadMass, 0.05);
}

// With no row there is no field to blame, so the press is refused without a message and nothing is
// derived.
TEST_F(AdmissionState, WithoutASwitchedOnRowNothingIsAdmitted) {
  inputs.switchedOn = 0;
  Type("0,1", "0,05", "0,40");
  EXPECT_FALSE(AdmitRun(inputs, state));
  EXPECT_TRUE(inputs.messages.empty());
  EXPECT_EQ(state.WeightInertia, 0.0);
}

}  // namespace
}  // namespace oberbeck
