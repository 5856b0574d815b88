#include "results/number_text.h"

#include <algorithm>
#include <cmath>

#include "results/csv.h"

namespace {

constexpr int kMaxDecimals = 12;  // within FixedNumber's 17

// Decimals that leave `significant` significant digits of `value`.
int DecimalsFor(double value, int significant) {
  if (value == 0.0 || !std::isfinite(value)) return 0;
  const int exponent = static_cast<int>(std::floor(std::log10(std::fabs(value))));
  return std::clamp(significant - 1 - exponent, 0, kMaxDecimals);
}

}  // namespace

QString FixedText(double value, int decimals) {
  if (std::isnan(value)) return QStringLiteral("—");
  if (std::isinf(value)) return value > 0 ? QStringLiteral("∞") : QStringLiteral("−∞");
  // The CSV's rounding, so that a value prints alike in the window and in the file.
  QString text = QString::fromStdString(oberbeck::results::FixedNumber(value, decimals));
  text.replace(QLatin1Char('-'), QChar(0x2212));
  return text;
}

QString CoreText(std::string_view text) {
  return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

QString DecimalText(double value, int significant) {
  return FixedText(value, DecimalsFor(value, significant));
}

QString ConstantText(double value, int significant) {
  QString text = DecimalText(value, significant);
  if (text.contains(QLatin1Char(','))) {
    while (text.endsWith(QLatin1Char('0'))) text.chop(1);
    if (text.endsWith(QLatin1Char(','))) text.chop(1);
  }
  return text;
}

QString MeasuredText(double value, std::optional<double> error) {
  if (!error || !std::isfinite(*error) || *error <= 0.0) return DecimalText(value);
  // The error's second significant digit fixes the decimal place of both.
  const int decimals = DecimalsFor(*error, 2);
  return FixedText(value, decimals) + QStringLiteral(" ± ") + FixedText(*error, decimals);
}

QString PercentText(double percent) {
  QString text = FixedText(percent, 1);
  if (!text.startsWith(QChar(0x2212)) && text != QStringLiteral("0,0"))
    text.prepend(QLatin1Char('+'));
  return text + QStringLiteral(" %");
}
