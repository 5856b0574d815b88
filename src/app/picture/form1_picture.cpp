// The drawing area's paint handler: the whole scene at the load's current position.

#include "shell/form1.h"

void TForm1::PaintBox1Paint() {
  Oberbek->DrawScene();
}
