#include "simulation/admission.h"

#include <array>

#include "numbers/decimal_constants.h"
#include "numbers/decimal_text.h"
#include "numbers/extended.h"
#include "simulation/dynamics.h"
#include "tables/grid_shape.h"

namespace oberbeck {

namespace {

const std::array<std::string, 8> kMessages = {
    "Введите r - расстояние от оси вращения до привесок!",
    "Введите m - массу груза!",
    "Масса груза в диапазоне от 0 до 0,3 кг!",
    "Расстояние от оси вращения до привесок в диапазоне от 0,02 до 0,25 м!",
    "Введите r -  расстояние от оси вращения до привесок!",  // two blanks, as the program has it
    "Введите h - проходимый грузом путь!",
    "Проходимый грузом путь в диапазоне от 0 до 0,45 м!",
    "Масса груза не достаточна!",
};

constexpr InputField kAllFields[] = {InputField::Param1,  InputField::Param2, InputField::Param3,
                                     InputField::Param4,  InputField::Param5, InputField::Param6,
                                     InputField::Param7,  InputField::Param8, InputField::Param9,
                                     InputField::Param10, InputField::Edit8,  InputField::Edit9,
                                     InputField::Edit61};

// Colours the field red and shows the message; the press ends.
bool Reject(AdmissionControls& controls, InputField field, int message) {
  controls.SetFieldRed(field, true);
  controls.ShowInputError(AdmissionMessage(message));
  return false;
}

}  // namespace

const std::string& AdmissionMessage(int number) {
  return kMessages.at(static_cast<std::size_t>(number - 1));
}

bool AdmitRun(AdmissionControls& controls, SimulationState& state) {
  for (const InputField field : kAllFields) controls.SetFieldRed(field, false);

  int row = 0;
  for (int i = 1; i <= kRows && row == 0; ++i) {
    if (controls.RowSwitchOn(i)) row = i;
  }
  // The grid keeps one switch on; without one there is no parameter to take.
  if (row == 0) return false;

  // r and m: one of them comes from the row's field, the other from the table's common field.
  const bool table1 = TableOfRow(row) == 1;
  const InputField massField = table1 ? InputField::Edit8 : ParamField(row);
  const InputField distField = table1 ? ParamField(row) : InputField::Edit9;
  if (table1) {
    if (controls.FieldText(distField).empty()) return Reject(controls, distField, 1);
    if (controls.FieldText(massField).empty()) return Reject(controls, massField, 2);
  } else {
    if (controls.FieldText(massField).empty()) return Reject(controls, massField, 2);
    if (controls.FieldText(distField).empty()) return Reject(controls, distField, 5);
  }
  state.LoadMass = StoreDouble(StrToFloat(controls.FieldText(massField)));
  state.WeightDist = StoreDouble(StrToFloat(controls.FieldText(distField)));
  if (state.LoadMass < Extended(0) || state.LoadMass > decimal::k0_3)
    return Reject(controls, massField, 3);
  if (state.WeightDist < decimal::k0_02 || state.WeightDist > Extended(0.25))
    return Reject(controls, distField, 4);

  // h is read afresh each time it is needed and tested at the precision of the conversion.
  const std::string pathText = controls.FieldText(InputField::Edit61);
  if (pathText.empty()) return Reject(controls, InputField::Edit61, 6);
  const Extended h = StrToFloat(pathText);
  if (h < Extended(0) || h > decimal::k0_45) return Reject(controls, InputField::Edit61, 7);

  state.WeightInertia = InertiaOfWeights(state.WeightDist);
  state.AngAccel = AngularAcceleration(state.WeightInertia, state.LoadMass);
  if (state.AngAccel <= 0.0) {
    controls.ShowInputError(AdmissionMessage(8));
    return false;
  }
  return true;
}

}  // namespace oberbeck
