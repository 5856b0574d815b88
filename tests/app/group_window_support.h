#pragma once
// What the Qt Tests of the group's window share: a group of four reports with readings out of
// tolerance, a copied row and an unread file, and the program that runs one test class on it.

#include <QTest>
#include <vector>

#include "../core/results/honest_report.h"
#include "report/report.h"
#include "results/group_summary.h"
#include "run_test_support.h"
#include "startup/application.h"

namespace grouptest {

using oberbeck::ReportTexts;
using oberbeck::results::ReportSummary;
using oberbeck::testing_reports::Honest;

// Four reports: Борисов with two readings out of tolerance; Анна, whose table 1 row 3 Дмитрий
// copied; a file that could not be read; Дмитрий with only three rows of table 1.
inline std::vector<ReportSummary> Group() {
  ReportTexts borisov = Honest(4);
  borisov.Cell[0][1] = "1,00";
  borisov.Cell[6][4] = "99,99";
  const ReportTexts anna = Honest(0);
  ReportTexts dmitry = Honest(8);
  for (std::size_t i : {3u, 4u, 5u, 6u, 7u, 8u, 9u}) dmitry.Cell[i] = {};
  dmitry.Cell[2] = anna.Cell[2];
  std::vector<ReportSummary> group = {
      oberbeck::results::SummariseReport("Борисов.html", borisov),
      oberbeck::results::SummariseReport("Анна.html", anna),
      oberbeck::results::UnreadReport("Вера.html",
                                      "Файл «Вера.html» не является отчётом программы: файл пуст."),
      oberbeck::results::SummariseReport("Дмитрий.html", dmitry)};
  oberbeck::results::FindCopiedRows(group);
  return group;
}

// The test class `Test` on the offscreen platform unless another is asked for; no main window.
template <class Test>
int RunGroupWindowTests(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  TApplication app(argc, argv);
  runtest::GuardAgainstForgottenModals();
  Test test;
  return QTest::qExec(&test, argc, argv);
}

}  // namespace grouptest
