#pragma once
// The texts of the measurement grid and the note: the ten parameter fields, the fifty result cells,
// and h, m and r, as the student typed them and «Да» wrote them. The main window's fields show
// these texts and write into them; the report, the reader, the processing, the admission and the
// close question read them here, never from the fields.
//
// Whether anything would be lost is a comparison with the texts of the last start-up, successful
// save or open, not a flag set by edits: a change typed and typed back counts as no change.

#include <functional>
#include <string>

#include "report/report.h"
#include "tables/grid_shape.h"

namespace oberbeck {

class GridModel {
 public:
  // Where a text stands, in the report's numbering (ReportTextAt).
  static constexpr int ParamIndex(int row) { return row - 1; }  // row 1..10
  static constexpr int CellIndex(int row, int col) {            // row 1..10, col 1..5
    return kRows + (row - 1) * kMeasurements + (col - 1);
  }
  static constexpr int kH = kReportTextH;
  static constexpr int kM = kReportTextH + 1;
  static constexpr int kR = kReportTextH + 2;
  static constexpr int kCount = kReportTextCount;

  // The texts at start-up: an empty grid, and the note's h "0,40", m "0,050" and r "0,17". They
  // count as saved: closing at once loses nothing.
  GridModel();

  // All texts, as the report saves them.
  const ReportTexts& Texts() const { return texts_; }
  // One text, k in 0..kCount - 1.
  const std::string& Text(int k) const { return ReportTextAt(texts_, k); }
  const std::string& Param(int row) const { return Text(ParamIndex(row)); }
  const std::string& Cell(int row, int col) const { return Text(CellIndex(row, col)); }
  const std::string& H() const { return texts_.Hfield; }
  const std::string& M() const { return texts_.Mfield; }
  const std::string& R() const { return texts_.Rfield; }

  // Replaces text k; OnChanged hears of it when it differs. Returns whether it changed.
  bool SetText(int k, const std::string& text);
  // Replaces every text (a file opened), each that differs heard of by OnChanged in turn.
  void SetTexts(const ReportTexts& texts);

  // Whether a text differs from those of the start-up or of the last MarkSaved.
  bool ChangedSinceSave() const;
  // The current texts are safe: a save of them succeeded, or they were read from a file.
  void MarkSaved();

  // Called after text k changed, with the new text in place.
  std::function<void(int k)> OnChanged;

 private:
  ReportTexts texts_;
  ReportTexts saved_;
};

}  // namespace oberbeck
