#pragma once
// The admission of a run: the nine steps a press of Start takes while no run is in progress.

#include <string>

#include "grid/grid_model.h"
#include "simulation/state.h"

namespace oberbeck {

// The input fields the admission reads and marks.
enum class InputField { Param1, Param2, Param3, Param4, Param5, Param6, Param7, Param8, Param9,
                        Param10, Edit8, Edit9, Edit61 };

// The parameter field of row 1..10.
inline InputField ParamField(int row) { return static_cast<InputField>(row - 1); }

// Where the field's text stands in the grid's texts.
int GridIndex(InputField field);

// What the admission needs of the main window besides the texts.
class AdmissionControls {
 public:
  virtual ~AdmissionControls() = default;
  // Whether the switch of row 1..10 is on.
  virtual bool RowSwitchOn(int row) const = 0;
  // clRed when true, clWindow when false.
  virtual void SetFieldRed(InputField field, bool red) = 0;
  // The modal error box captioned "Error" with one "OK" button; returns when it is closed.
  virtual void ShowInputError(const std::string& message) = 0;
};

// The eight messages, numbered as the admission refers to them (1..8).
const std::string& AdmissionMessage(int number);

// Runs the admission over the grid's texts. Returns true when the run may start, with WeightDist, LoadMass,
// WeightInertia and AngAccel set. Returns false after a fault's red mark and message. A text that is
// not a number ends the press with EConvertError, a value beyond the double range with EOverflow;
// values converted before the failure stay stored.
bool AdmitRun(AdmissionControls& controls, const GridModel& grid, SimulationState& state);

}  // namespace oberbeck
