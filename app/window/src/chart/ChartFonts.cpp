#include "window/chart/ChartFonts.h"

#include <QFont>
#include <QFontDatabase>
#include <QFontInfo>
#include <QStringList>
#include <QtCharts/QAbstractAxis>
#include <QtCharts/QChart>
#include <QtCharts/QLegend>

namespace {

QFont InChartFamily(QFont font) {
  font.setFamily(QString::fromLatin1(kChartFontFamily));
  return font;
}

// Faces of this system that readers may lack: the face of the same widths
// that their systems are likely to have instead (if any), and the generic
// family of each. Any other face is taken for a sans-serif one, or a
// monospace one when it is of fixed pitch.
struct KnownFace {
  const char* face;
  const char* twin;
  const char* generic;
};
constexpr KnownFace kKnownFaces[] = {
    {"Liberation Sans", "Arial", "sans-serif"},
    {"Liberation Serif", "Times New Roman", "serif"},
    {"Liberation Mono", "Courier New", "monospace"},
    {"DejaVu Serif", nullptr, "serif"},
};

QString Quoted(const QString& family) { return "'" + family + "'"; }

}  // namespace

void UseChartFontFamily(QChart& chart) {
  chart.setTitleFont(InChartFamily(chart.titleFont()));
  chart.legend()->setFont(InChartFamily(chart.legend()->font()));
  for (QAbstractAxis* axis : chart.axes()) {
    axis->setLabelsFont(InChartFamily(axis->labelsFont()));
    axis->setTitleFont(InChartFamily(axis->titleFont()));
  }
}

QString CssFontFamilies(const QString& family) {
  const QString face = QFontInfo(QFont(family)).family();
  QStringList list{Quoted(face)};
  QString generic = QFontDatabase::isFixedPitch(face) ? "monospace" : "sans-serif";
  for (const KnownFace& known : kKnownFaces) {
    if (face != QLatin1String(known.face)) continue;
    if (known.twin != nullptr) list << Quoted(QString::fromLatin1(known.twin));
    generic = QString::fromLatin1(known.generic);
  }
  return (list << generic).join(QLatin1String(", "));
}
