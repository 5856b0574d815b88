// TForm1: the main window and its fixed controls. The measurement grid is added by FormCreate
// (tables/form1_grid.cpp); the handlers live beside the subsystems they drive.

#include "shell/form1.h"

#include <QAction>
#include <QApplication>
#include <QContextMenuEvent>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QShortcut>

#include "accessibility/accessibility.h"
#include "errors/guard.h"
#include "resources/ruler_picture.h"
#include "sound/cue_sound.h"
#include "system/descriptor_reserve.h"
#include "tables/write_ok.h"
#include "toolkit/bevel.h"
#include "toolkit/bit_btn.h"
#include "toolkit/group_box.h"
#include "toolkit/image.h"
#include "toolkit/label_factory.h"
#include "toolkit/look.h"
#include "toolkit/paint_box.h"
#include "toolkit/pictures.h"
#include "toolkit/stopwatch_label.h"
#include "toolkit/ttimer.h"

TForm1* Form1 = nullptr;

// What a screen reader calls the window after its first words.
const QString kShortTitle = QStringLiteral("Маятник Обербека");

const QString kPictureDescription = QStringLiteral(
    "Крестовина с четырьмя привесками на шкиве, нить через верхний блок и груз с "
    "красной чертой, которая показывает пройденный путь по линейке.");

namespace {

constexpr int kClientWidth = 788;
constexpr int kClientHeight = 536;

// Title bar with system menu, minimize and close; the window cannot be maximized.
constexpr Qt::WindowFlags kFrame = Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                                   Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                                   Qt::WindowCloseButtonHint;

const QColor kGreenBackground = ToQColor(oberbeck::clMoneyGreen);
const QColor kGray = ToQColor(oberbeck::clGray);

LabelDef Plain(const char* name, QRect rect, const QString& text, int pixelSize = 13) {
  LabelDef def;
  def.name = name;
  def.rect = rect;
  def.text = text;
  def.pixelSize = pixelSize;
  return def;
}

LabelDef Heading(const char* name, QRect rect, const QString& text) {
  LabelDef def = Plain(name, rect, text);
  def.bold = true;
  def.wrapped = true;
  return def;
}

LabelDef CentredWrapped(const char* name, QRect rect, const QString& text) {
  LabelDef def = Plain(name, rect, text);
  def.centred = true;
  def.wrapped = true;
  return def;
}

LabelDef Transparent(LabelDef def) {
  def.transparent = true;
  return def;
}

LabelDef Coloured(LabelDef def, const QColor& color, const QColor& background = {}) {
  def.color = color;
  def.background = background;
  return def;
}

LabelDef Centred(LabelDef def) {
  def.centred = true;
  return def;
}

const QString kMeasured = QStringLiteral("Измеряемые параметры");
const QString kMeasurementNo = QStringLiteral("№ измерения");
// The column numbers 1 to 5 over the result cells, spaced as the layout sets them.
const QString kColumnNumbers =
    QStringLiteral("        1           2           3          4            5");
const QString kR = QStringLiteral("r   =");
const QString kM = QStringLiteral("m   =");
const QString kT = QStringLiteral("t, c");

// The labels drawn on the window itself, back to front (the paint box has its place among them).
std::vector<LabelDef> BackLabels() {
  return {
      Heading("Label5", {439, 8, 338, 49},
              QStringLiteral("Таблица 1 - Экспериментальная зависимость времени падения груза "
                             "от момента инерции привесок.")),
      CentredWrapped("Label6", {448, 64, 89, 33}, kMeasured),
      Plain("Label19", {568, 80, 191, 16}, kColumnNumbers),
      Plain("Label14", {636, 64, 89, 16}, kMeasurementNo),
      Plain("Label7", {464, 104, 26, 20}, kR, 16),
      Plain("Label8", {464, 128, 26, 20}, kR, 16),
      Plain("Label9", {464, 152, 26, 20}, kR, 16),
      Plain("Label10", {464, 176, 26, 20}, kR, 16),
      Plain("Label11", {464, 200, 26, 20}, kR, 16),
      Plain("Label12", {470, 208, 6, 13}, QStringLiteral("5"), 11),
      Plain("Label13", {470, 184, 6, 13}, QStringLiteral("4"), 11),
      Plain("Label15", {470, 160, 6, 13}, QStringLiteral("3"), 11),
      Plain("Label16", {470, 136, 6, 13}, QStringLiteral("2"), 11),
      Plain("Label17", {470, 112, 6, 13}, QStringLiteral("1"), 11),
      Plain("Label18", {552, 104, 21, 20}, kT, 16),
      Plain("Label20", {552, 128, 21, 20}, kT, 16),
      Plain("Label21", {552, 152, 21, 20}, kT, 16),
      Plain("Label22", {552, 176, 21, 20}, kT, 16),
      Plain("Label23", {552, 200, 21, 20}, kT, 16),
      Heading("Label3", {439, 232, 338, 49},
              QStringLiteral("Таблица 2 - Экспериментальная зависимость времени падения груза "
                             "от его массы.")),
      CentredWrapped("Label4", {448, 288, 89, 33}, kMeasured),
      Plain("Label24", {456, 424, 34, 20}, kM, 16),
      Plain("Label25", {456, 400, 34, 20}, kM, 16),
      Plain("Label26", {456, 376, 34, 20}, kM, 16),
      Plain("Label27", {456, 352, 34, 20}, kM, 16),
      Plain("Label28", {456, 328, 34, 20}, kM, 16),
      Plain("Label29", {470, 432, 6, 13}, QStringLiteral("5"), 11),
      Plain("Label30", {470, 408, 6, 13}, QStringLiteral("4"), 11),
      Plain("Label31", {470, 384, 6, 13}, QStringLiteral("3"), 11),
      Plain("Label32", {470, 360, 6, 13}, QStringLiteral("2"), 11),
      Plain("Label34", {552, 328, 21, 20}, kT, 16),
      Plain("Label35", {552, 352, 21, 20}, kT, 16),
      Plain("Label36", {552, 376, 21, 20}, kT, 16),
      Plain("Label37", {552, 400, 21, 20}, kT, 16),
      Plain("Label38", {552, 424, 21, 20}, kT, 16),
      Plain("Label39", {568, 304, 191, 16}, kColumnNumbers),
      Plain("Label40", {636, 288, 89, 16}, kMeasurementNo),
      Plain("Label33", {470, 336, 6, 13}, QStringLiteral("1"), 11),
  };
}

// Between the ruler and the drawing area: the black stopwatch panel.
std::vector<LabelDef> StopwatchLabels() {
  const QColor black = ToQColor(oberbeck::clBlack);
  LabelDef display =
      Centred(Coloured(Plain("Label2", {16, 464, 121, 33}, QStringLiteral("0,00"), 27),
                       ToQColor(oberbeck::clLime), black));
  display.create = NewStopwatchLabel;  // a screen reader hears the reading with the name
  return {
      Centred(Coloured(Plain("Label51", {16, 448, 121, 16}, QStringLiteral("СЕКУНДОМЕР")),
                       ToQColor(oberbeck::clRed), black)),
      display,
  };
}

// Above the drawing area: what the bench is and what to do. They draw only their text: where they
// have none the drawing area shows through, so the cross turning under a label's empty corner is
// never hidden (at rest nothing of the scene lies under them).
std::vector<LabelDef> InformationLabels() {
  LabelDef hint = Coloured(Plain("Label53", {8, 40, 161, 41},
                                 QStringLiteral("Нажмите «Пуск», а на отметке h — «Стоп».")),
                           kGray);
  hint.wrapped = true;
  return {
      Transparent(Coloured(
          Plain("Label52", {16, 0, 140, 20}, QStringLiteral("Маятник Обербека"), 16), kGray)),
      Transparent(hint),
      Transparent(Coloured(Plain("Label54", {32, 24, 104, 16}, QStringLiteral("крестовина и груз")),
                           kGray)),
  };
}

// The note box's labels in its own coordinates, back to front, split where its bevels lie.
std::vector<LabelDef> NoteLabelsFirst() {
  return {
      Transparent(Plain("Label41", {8, 18, 75, 20}, QStringLiteral("m  = 0,2 кг"), 16)),
      Plain("Label42", {22, 26, 6, 13}, QStringLiteral("0"), 11),
      Plain("Label43", {8, 61, 72, 20}, QStringLiteral("d = 0,02 м"), 16),
      Transparent(Plain("Label44", {8, 40, 66, 20}, QStringLiteral("l = 0,02 м"), 16)),
      Plain("Label46", {112, 16, 84, 20}, QStringLiteral("R = 0,025 м"), 16),
      Plain("Label47", {120, 48, 22, 20}, QStringLiteral("h ="), 16),
      Plain("Label1", {229, 16, 26, 20}, QStringLiteral("m ="), 16),
      Plain("Label45", {232, 48, 22, 20}, QStringLiteral("r  ="), 16),
      Plain("Label48", {184, 48, 11, 20}, QStringLiteral("м"), 16),
  };
}

std::vector<LabelDef> NoteLabelsSecond() {
  return {
      Plain("Label49", {320, 16, 15, 20}, QStringLiteral("кг"), 16),
      Plain("Label50", {320, 48, 11, 20}, QStringLiteral("м"), 16),
  };
}

void MakeLabels(QWidget* parent, const std::vector<LabelDef>& labels) {
  for (LabelDef def : labels) {
    if (!def.background.isValid()) def.background = kGreenBackground;
    def.spread = def.text == kColumnNumbers;
    MakeLabel(parent, def);
  }
}

// `accessibleName` is what a screen reader calls the field: its letter, its meaning and its unit.
QLineEdit* MakeEdit(QWidget* parent, const char* name, QRect rect, const std::string& text,
                    const QString& accessibleName) {
  auto* edit = new QLineEdit(QString::fromStdString(text), parent);
  edit->setObjectName(QString::fromLatin1(name));
  edit->setFont(BenchFont(16));
  edit->setGeometry(rect);
  edit->setAccessibleName(accessibleName);
  return edit;
}

}  // namespace

TForm1::TForm1(QWidget* parent) : QWidget(parent, kFrame) {
  Form1 = this;  // FormCreate parents the grid to the window through this reference
  CreateFixedControls();
  FormCreate();
  BindGridTexts();
}

TForm1::~TForm1() {
  if (Form1 == this) Form1 = nullptr;
  // The focus still moves while the widgets below are destroyed, when this is no longer a TForm1.
  disconnect(focusWatch_);
}

std::unique_ptr<TForm1> CreateForms() {
  auto form = std::make_unique<TForm1>();
  WriteOK = new TWriteOK(form.get());  // hidden until a result is offered
  return form;
}

oberbeck::PixelCanvas& TForm1::Canvas() {
  return PaintBox1->Canvas();
}

// The drawing area's paint handler: the whole scene at the load's current position.
void TForm1::PaintBox1Paint() {
  Oberbek->DrawScene();
}

void TForm1::CreateFixedControls() {
  InstallAccessibility();  // before the first widget, so that every one gets its interface
  setObjectName(QStringLiteral("Form1"));
  setWindowTitle(QStringLiteral(
      ".:Kel:. Изучение динамики поступательного и вращательного движения твердого тела."));
  resize(kClientWidth, kClientHeight);
  setFont(BenchFont(13));
  QPalette palette = this->palette();
  palette.setColor(QPalette::Window, kGreenBackground);
  setPalette(palette);
  setAutoFillBackground(true);

  // Drawn on the window itself, back to front.
  new TBevel("Bevel1", {432, 0, 9, 537}, this);
  MakeLabels(this, BackLabels());

  Image1 = new TImage(this);  // unscaled at its top-left corner, crisp at any scale
  Image1->setObjectName(QStringLiteral("Image1"));
  Image1->setGeometry(368, 0, 49, 513);
  Image1->setPixmap(TransparentPixmap(oberbeck::RulerPicture()));
  Image1->setAccessibleName(QStringLiteral("Линейка, сантиметры"));
  Image1->setAccessibleDescription(
      QStringLiteral("Шкала от 1 до 50 см рядом с грузом; в покое красная черта груза стоит "
                     "против отметки 10."));

  MakeLabels(this, StopwatchLabels());
  Label2 = findChild<QLabel*>(QStringLiteral("Label2"));
  Label2->setAccessibleName(QStringLiteral("Секундомер"));
  // Its size never changes: a new reading asks the window for no new layout.
  Label2->setFixedSize(Label2->size());

  PaintBox1 = new TPaintBox(369, 537, oberbeck::clMoneyGreen, this);
  PaintBox1->setObjectName(QStringLiteral("PaintBox1"));
  PaintBox1->move(0, 0);
  PaintBox1->setAccessibleName(QStringLiteral("Маятник Обербека"));
  PaintBox1->setAccessibleDescription(kPictureDescription);
  PaintBox1->OnPaint = [this] { PaintBox1Paint(); };

  MakeLabels(this, InformationLabels());

  // Controls with windows of their own lie above everything drawn on the window.
  BitBtn1 = new TBitBtn(QStringLiteral("Пуск"), ToQColor(oberbeck::clGreen), this);
  BitBtn1->setObjectName(QStringLiteral("BitBtn1"));
  BitBtn1->setGeometry(16, 496, 121, 33);
  BitBtn1->setFont(BenchFont(16, true));
  BitBtn1->setAutoDefault(false);
  BitBtn1->setAccessibleDescription(
      QStringLiteral("Пуск отпускает груз и запускает секундомер, Стоп останавливает их."));
  connect(BitBtn1, &QPushButton::clicked, this, Guarded([this] { BitBtn1Click(); }));

  GroupBox1 = new TGroupBox(QStringLiteral("Примечание"), this);
  GroupBox1->setObjectName(QStringLiteral("GroupBox1"));
  GroupBox1->setGeometry(440, 456, 345, 81);
  GroupBox1->setFont(BenchFont(16, true));
  GroupBox1->setAutoFillBackground(true);
  GroupBox1->setAccessibleDescription(
      QStringLiteral("Данные установки: m0 = 0,2 кг, l = 0,02 м, d = 0,02 м, R = 0,025 м; поля h, "
                     "m и r."));
  MakeLabels(GroupBox1, NoteLabelsFirst());
  new TBevel("Bevel2", {105, 24, 7, 49}, GroupBox1);
  MakeLabels(GroupBox1, NoteLabelsSecond());
  new TBevel("Bevel3", {214, 24, 7, 49}, GroupBox1);
  Edit61 = MakeEdit(GroupBox1, "Edit61", {144, 46, 41, 28}, Grid.H(),
                    QStringLiteral("h, проходимый путь, м"));
  Edit8 = MakeEdit(GroupBox1, "Edit8", {256, 12, 65, 28}, Grid.M(),
                   QStringLiteral("m, масса груза, кг"));
  Edit9 = MakeEdit(GroupBox1, "Edit9", {256, 44, 65, 28}, Grid.R(),
                   QStringLiteral("r, расстояние привесок, м"));

  Timer1 = new TTimer(this);
  Timer1->setObjectName(QStringLiteral("Timer1"));
  Timer1->SetInterval(2);
  Timer1->OnTimer = [this] { Timer1Timer(); };
  Timer2 = new TTimer(this);  // the default interval; the run sets it before enabling the timer
  Timer2->setObjectName(QStringLiteral("Timer2"));
  Timer2->OnTimer = [this] { Timer2Timer(); };

  PopupMenu1 = new QMenu(this);
  PopupMenu1->setObjectName(QStringLiteral("PopupMenu1"));
  PopupMenu1->setAccessibleName(QStringLiteral("Меню окна"));
  N1 = PopupMenu1->addAction(QStringLiteral("Сохранить результаты измерений в файл"));
  N1->setObjectName(QStringLiteral("N1"));
  connect(N1, &QAction::triggered, this, Guarded([this] { N1Click(); }));
  // The processing of the readings: the two commands after the save, the only
  // additions to the main window.
  N2 = PopupMenu1->addAction(QStringLiteral("Открыть результаты…"));
  N2->setObjectName(QStringLiteral("N2"));
  connect(N2, &QAction::triggered, this, Guarded([this] { N2Click(); }));
  N3 = PopupMenu1->addAction(QStringLiteral("Обработка результатов…"));
  N3->setObjectName(QStringLiteral("N3"));
  connect(N3, &QAction::triggered, this, Guarded([this] { N3Click(); }));
  // The menu must show also when no descriptor is free: the reserve is spared while it is open.
  connect(PopupMenu1, &QMenu::aboutToHide, this, [this] { popupDescriptors_.reset(); });
  CreateSoundCue();

  // Shift+F10 and the context-menu key open the focused control's context menu, as on Windows: a
  // text field its own, any other control the window's popup menu. Where the window system already
  // turns the menu key into a context menu, that menu is open before the key arrives and the
  // shortcut, belonging to the window beneath it, does not fire.
  auto* menuKeys = new QShortcut(this);
  menuKeys->setObjectName(QStringLiteral("MenuKeys"));
  menuKeys->setKeys({QKeySequence(Qt::SHIFT | Qt::Key_F10), QKeySequence(Qt::Key_Menu)});
  menuKeys->setContext(Qt::WindowShortcut);
  connect(menuKeys, &QShortcut::activated, this, Guarded([this] { OpenContextMenuByKeyboard(); }));

  // Alt+H, Alt+M and Alt+R take the focus to the note box's fields h, m and r, some sixty Tab stops
  // from «Пуск» (the same keys under the Russian layout: Alt+Р, Alt+Ь, Alt+К). Nothing on the
  // screen shows them or changes for them; docs/accessibility.md tells of them.
  const struct {
    QLineEdit* field;
    Qt::Key latin;
    int cyrillic;
  } jumps[] = {{Edit61, Qt::Key_H, 0x0420}, {Edit8, Qt::Key_M, 0x042C}, {Edit9, Qt::Key_R, 0x041A}};
  for (const auto& jump : jumps) {
    auto* keys = new QShortcut(this);
    keys->setObjectName(jump.field->objectName() + QStringLiteral("Keys"));
    keys->setKeys({QKeySequence(Qt::ALT | jump.latin), QKeySequence(Qt::ALT | jump.cyrillic)});
    keys->setContext(Qt::WindowShortcut);
    QLineEdit* const field = jump.field;
    connect(keys, &QShortcut::activated, this,
            [field] { field->setFocus(Qt::ShortcutFocusReason); });
  }

  // The window's long title and what «Пуск» does are said as the window opens; once the focus has
  // left the button, a screen reader coming back to the window or the button hears the short forms.
  focusWatch_ = connect(qApp, &QApplication::focusChanged, this, [this](QWidget* old, QWidget*) {
    if (old != BitBtn1 || BitBtn1->accessibleDescription().isEmpty()) return;
    BitBtn1->setAccessibleDescription(QString());
    setAccessibleName(kShortTitle);
  });

  BitBtn1->setFocus();  // the first control in tab order takes the focus when the window opens
}

void TForm1::contextMenuEvent(QContextMenuEvent* event) {
  if (popupDescriptors_ == nullptr) popupDescriptors_ = std::make_unique<SpareDescriptors>();
  PopupMenu1->popup(event->globalPos());
  event->accept();
}

void TForm1::OpenContextMenuByKeyboard() {
  QWidget* target = focusWidget();
  if (target == nullptr || target->window() != this) target = this;
  // At the text cursor of a field, otherwise at the middle of the control.
  QPoint pos = target->inputMethodQuery(Qt::ImCursorRectangle).toRect().center();
  if (!target->rect().contains(pos)) pos = target->rect().center();
  QContextMenuEvent event(QContextMenuEvent::Keyboard, pos, target->mapToGlobal(pos));
  QApplication::sendEvent(target, &event);  // passed up to the window unless the control takes it
}

QLineEdit* TForm1::Field(oberbeck::InputField field) const {
  return TextField(oberbeck::GridIndex(field));
}
