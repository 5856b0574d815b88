// The measurement grid: ten rows of a switch, a parameter field and five result cells, built when
// the main window is created; the selection cursor's link to these controls; and the link of the
// grid's and the note's fields to the texts they show (Grid).

#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVariant>

#include "errors/guard.h"
#include "shell/form1.h"
#include "tables/grid_shape.h"
#include "toolkit/click_filter.h"
#include "toolkit/look.h"

namespace {

using oberbeck::RowInTable;
using oberbeck::TableOfRow;

// Rows 1 to 5 form table 1, rows 6 to 10 table 2; rows lie 24 pixels apart and a switch sits 6
// pixels below the top of its row.
int RowTop(int row) {
  return TableOfRow(row) == 1 ? 24 * row + 76 : 24 * RowInTable(row) + 300;
}

int TagOf(const QObject* control) {
  return control->property("Tag").toInt();
}

const QColor kSkyBlue = ToQColor(oberbeck::clSkyBlue);

// What a screen reader adds to a row's name: the table, and the quantity that the row varies.
QString RowMeaning(int row) {
  return TableOfRow(row) == 1
             ? QStringLiteral("Таблица 1, r%1: расстояние привесок, м").arg(row)
             : QStringLiteral("Таблица 2, m%1: масса груза, кг").arg(RowInTable(row));
}

// The selected cell is the one that «Да» writes into.
const QString kSelectedCell = QStringLiteral("Выбрана: сюда записывается результат");

}  // namespace

void TForm1::FormCreate() {
  using oberbeck::kMeasurements;
  using oberbeck::kRows;
  for (int i = 1; i <= kRows; ++i) {
    const int top = RowTop(i);
    // All switches share the window as their parent: one exclusive group across both tables.
    auto* flag = new QRadioButton(this);
    flag->setObjectName(QStringLiteral("flag_y%1").arg(i));
    flag->setGeometry(440, top + 6, 17, 17);
    flag->setProperty("Tag", i);
    flag->setAccessibleName(QStringLiteral("Строка %1").arg(i));
    flag->setAccessibleDescription(RowMeaning(i));
    // Of the switches only the one that is on is a tab stop; a click focuses any of them.
    flag->setFocusPolicy(Qt::ClickFocus);
    connect(flag, &QRadioButton::toggled, this, Guarded([this, flag](bool on) {
              flag->setFocusPolicy(on ? Qt::StrongFocus : Qt::ClickFocus);
              if (on) flag_yClick(flag);
            }));
    flag_y[i] = flag;

    auto* param = new QLineEdit(this);
    param->setObjectName(QStringLiteral("ParamEdit%1").arg(i));
    param->setGeometry(488, top, 57, 24);
    param->setProperty("Tag", 0);
    param->setAccessibleName(TableOfRow(i) == 1 ? QStringLiteral("r%1").arg(i)
                                                : QStringLiteral("m%1").arg(RowInTable(i)));
    param->setAccessibleDescription(RowMeaning(i));
    ParamEdit[i] = param;

    for (int j = 1; j <= kMeasurements; ++j) {
      auto* cell = new QLineEdit(this);
      cell->setObjectName(QStringLiteral("tab_t%1_%2").arg(i).arg(j));
      cell->setGeometry(534 + 41 * j, top, 41, 24);
      cell->setReadOnly(true);
      cell->setProperty("Tag", i);
      cell->setProperty("Hint", QString::number(j));  // its column; never shown as a tooltip
      cell->setAccessibleName(QStringLiteral("t, строка %1, измерение %2").arg(i).arg(j));
      // Space on a focused cell selects it as a click does: the keyboard's way to choose a cell.
      new ClickFilter(
          cell, [this](QObject* sender) { tab_tClick(sender); }, ClickFilter::kSpaceClicks);
      tab_t[i][j] = cell;
    }
  }

  // Tab order: the start button, then row by row the switch, the field and the five cells, then
  // the note box with its three fields.
  QWidget* previous = BitBtn1;
  auto chain = [&previous](QWidget* next) {
    setTabOrder(previous, next);
    previous = next;
  };
  for (int i = 1; i <= kRows; ++i) {
    chain(flag_y[i]);
    chain(ParamEdit[i]);
    for (int j = 1; j <= kMeasurements; ++j) chain(tab_t[i][j]);
  }
  chain(Edit61);
  chain(Edit8);
  chain(Edit9);

  Cursor.SelectFirstCell();
  State.WeightDist = 0.02;
  Oberbek = std::make_unique<oberbeck::TOberbek>(Canvas(), State);
  Oberbek->Reset();
  Run = std::make_unique<oberbeck::RunControl>(State, *Oberbek, *this, Grid);
}

void TForm1::Select_tab(std::uint8_t Row, std::uint8_t Col, QObject*) {
  Cursor.Select_tab(Row, Col);
}

void TForm1::flag_yClick(QObject* Sender) {
  Cursor.flag_yClick(TagOf(Sender));
}

void TForm1::tab_tClick(QObject* Sender) {
  Cursor.tab_tClick(TagOf(Sender), Sender->property("Hint").toString().toInt());
}

// --- GridControls.

bool TForm1::SwitchOn(int row) const {
  return flag_y[row]->isChecked();
}

void TForm1::TurnSwitchOn(int row) {
  flag_y[row]->setChecked(true);
}

void TForm1::SetCellSelected(int row, int col, bool selected) {
  SetBaseColor(tab_t[row][col], selected ? kSkyBlue : WindowColor());
  tab_t[row][col]->setAccessibleDescription(selected ? kSelectedCell : QString());
}

void TForm1::SetCellText(int row, int col, const std::string& text) {
  Grid.SetText(oberbeck::GridModel::CellIndex(row, col), text);
}

// --- The texts.

QLineEdit* TForm1::TextField(int k) const {
  using oberbeck::kMeasurements;
  using oberbeck::kRows;
  if (k < kRows) return ParamEdit[k + 1];
  if (k < oberbeck::GridModel::kH)
    return tab_t[(k - kRows) / kMeasurements + 1][(k - kRows) % kMeasurements + 1];
  if (k == oberbeck::GridModel::kH) return Edit61;
  return k == oberbeck::GridModel::kM ? Edit8 : Edit9;
}

void TForm1::BindGridTexts() {
  // What is typed goes into Grid; what Grid gets otherwise («Да», a file opened) is shown. A field
  // that already shows the text is left alone, so neither direction echoes back.
  for (int k = 0; k < oberbeck::GridModel::kCount; ++k) {
    connect(TextField(k), &QLineEdit::textChanged, this,
            Guarded([this, k](const QString& text) { Grid.SetText(k, text.toStdString()); }));
  }
  Grid.OnChanged = [this](int k) {
    const QString text = QString::fromStdString(Grid.Text(k));
    if (QLineEdit* field = TextField(k); field->text() != text) field->setText(text);
    emit gridTextsChanged();
  };
}
