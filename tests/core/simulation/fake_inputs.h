#pragma once
// The main window's input fields and row switches as the admission sees them (the texts through the
// grid's texts), recording every red
// mark and message in the order they happen.

#include <map>
#include <set>
#include <string>
#include <vector>

#include "simulation/admission.h"

namespace oberbeck {

class FakeInputs : public AdmissionControls {
 public:
  int switchedOn = 1;  // 0: none
  std::map<InputField, std::string> texts;
  std::set<InputField> red;
  std::vector<std::string> messages;
  std::vector<std::string> log;  // "clear <field>", "red <field>", "message"

  bool RowSwitchOn(int row) const override { return row == switchedOn; }
  // The texts as the grid holds them; a field not in `texts` is empty.
  GridModel Grid() const {
    GridModel grid;
    for (int f = 0; f <= static_cast<int>(InputField::Edit61); ++f) {
      const auto it = texts.find(static_cast<InputField>(f));
      grid.SetText(GridIndex(static_cast<InputField>(f)), it == texts.end() ? "" : it->second);
    }
    return grid;
  }
  void SetFieldRed(InputField field, bool isRed) override {
    if (isRed) {
      red.insert(field);
    } else {
      red.erase(field);
    }
    log.push_back((isRed ? "red " : "clear ") + std::to_string(static_cast<int>(field)));
  }
  void ShowInputError(const std::string& message) override {
    messages.push_back(message);
    log.push_back("message");
  }
};

}  // namespace oberbeck
