/*
 * Keeps the current texts beside a saved copy to compare with; single and bulk edits both go
 * through SetText.
 */
#include "grid/grid_model.h"

namespace oberbeck {

GridModel::GridModel() {
  texts_.Hfield = "0,40";
  texts_.Mfield = "0,050";
  texts_.Rfield = "0,17";
  saved_ = texts_;
}

bool GridModel::SetText(int k, const std::string& text) {
  std::string& slot = ReportTextAt(texts_, k);
  if (slot == text) return false;
  slot = text;
  if (OnChanged) OnChanged(k);
  return true;
}

// Leaves the saved copy alone, so texts that differ from it count as changed until MarkSaved.
void GridModel::SetTexts(const ReportTexts& texts) {
  for (int k = 0; k < kCount; ++k) SetText(k, ReportTextAt(texts, k));
}

bool GridModel::ChangedSinceSave() const {
  return texts_ != saved_;
}

void GridModel::MarkSaved() {
  saved_ = texts_;
}

}  // namespace oberbeck
