// A method the program does not ship (Heun's, from the experiment tests)
// added to the window's table of methods shows wherever the shipped ones do:
// on the main chart with check boxes of its own, in its tooltip and its kept
// runs, in F2, F3 and F4, the values table, the data file and the lab report.
// Each place is a row of one table, reached as a person reaches it.

#include <QCheckBox>
#include <QFile>
#include <QLabel>
#include <QMenu>
#include <QTemporaryDir>
#include <QtCharts/QChart>
#include <QtCharts/QChartView>
#include <QtCharts/QLineSeries>
#include <QtTest/QtTest>
#include <array>
#include <memory>

#include "WindowTestSupport.h"
#include "WindowTests.h"
#include "experiment/TextConversions.h"
#include "experiment/tests/HeunMethod.h"
#include "window/chart/ChartExport.h"
#include "window/chart/CurveTooltip.h"
#include "window/form/Unit1.h"
#include "window/labreport/LabReportMenu.h"
#include "window/run/LastRun.h"
#include "window/views/CopyableTableView.h"
#include "window/views/ViewWindow.h"

namespace {

constexpr int kSteps = 10;

// The names of the series of a chart.
QStringList SeriesNames(const QChart& chart) {
  QStringList names;
  for (const QAbstractSeries* series : chart.series()) names << series->name();
  return names;
}

// The series of `chart` named `name`; null when it has none.
QLineSeries* SeriesNamed(const QChart& chart, const QString& name) {
  for (QAbstractSeries* series : chart.series())
    if (series->name() == name) return qobject_cast<QLineSeries*>(series);
  return nullptr;
}

// The horizontal headers of a table view's model.
QStringList Headers(const QAbstractItemView& table) {
  QStringList headers;
  const QAbstractItemModel& model = *table.model();
  for (int c = 0; c < model.columnCount(); ++c)
    headers << model.headerData(c, Qt::Horizontal).toString();
  return headers;
}

QString Number(double value) { return QString::fromStdString(FullNumberText(value, ",")); }

QByteArray Contents(const QString& path) {
  QFile file(path);
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Own window `window` of kOwnWindows, opened by its key.
ViewWindow* OpenView(TForm1& form, std::size_t window) {
  ViewWindow* opened = OpenByKey(form, window);
  if (opened == nullptr) qWarning("own window %zu did not open", window);
  return opened;
}

class ExtraMethodTest : public QObject {
  Q_OBJECT

  struct Place {
    const char* name;
    void (ExtraMethodTest::*check)();
  };
  static const std::array<Place, 9> kPlaces;

  std::unique_ptr<TForm1> form;
  std::unique_ptr<QTemporaryDir> folder;

  const MethodResults& Heun() const {
    return PartOf<LastRun>(*form).Results()->Of(kUnshippedHeunMethod);
  }

  // Its two curves with N + 1 points, the very values of its march; its
  // caption and its two boxes, checked, right of the designed boxes; a box
  // cleared takes its curve off, as the designed ones do.
  void mainChart() {
    const QChart& chart = *form->Chart1->chart();
    const auto* caption = Named<QLabel>(*form, "heunCaption");
    QVERIFY(caption->isVisible());
    QCOMPARE(caption->text(), QString::fromUtf8("Хойн"));
    for (const char* component : {"Y", "Z"}) {
      const QString name = QString::fromUtf8("%1 Хойна").arg(component);
      QLineSeries* series = SeriesNamed(chart, name);
      QVERIFY2(series != nullptr, qPrintable(SeriesNames(chart).join('|')));
      QCOMPARE(series->count(), kSteps + 1);
      const TGridArray& values = QString(component) == "Y" ? Heun().Y : Heun().Z;
      for (int i = 0; i <= kSteps; ++i) QCOMPARE(series->at(i).y(), values[std::size_t(i)]);
      auto* box = Named<QCheckBox>(*form, component[0] == 'Y' ? "heunYBox" : "heunZBox");
      QVERIFY(box->isVisible() && box->isChecked());
      QCOMPARE(box->accessibleName(), QString::fromUtf8("Хойн %1").arg(component));
      QVERIFY(box->x() >= form->CheckBox4->geometry().right());
      QVERIFY(box->y() > caption->y());
    }
    auto* box = Named<QCheckBox>(*form, "heunYBox");
    {
      MessageBoxCloser closer(*form);
      QTest::mouseClick(box, Qt::LeftButton);
    }
    QVERIFY(!box->isChecked());
    QCOMPARE(SeriesNamed(chart, QString::fromUtf8("Y Хойна"))->count(), 0);
    QCOMPARE(SeriesNamed(chart, QString::fromUtf8("Z Хойна"))->count(), kSteps + 1);
  }

  // The tooltip at its curve's last point names the curve and gives its value.
  void tooltip() {
    // Its Z curve alone, as the boxes ask for it.
    ShowOnlyCurve(*form, -1);
    Named<QCheckBox>(*form, "heunYBox")->setChecked(false);
    RunWithSteps(*form, QString::number(kSteps));
    const QChart& chart = *form->Chart1->chart();
    QLineSeries* series = SeriesNamed(chart, QString::fromUtf8("Z Хойна"));
    QVERIFY(series != nullptr);
    const QPoint at = ViewportPointOf(*form, series->at(kSteps), series);
    const QString text = PartOf<CurveTooltip>(*form).TextAt(at);
    QVERIFY2(text.startsWith(QString::fromUtf8("Z Хойна\n")), qPrintable(text));
    QVERIFY2(text.endsWith(Number(Heun().Z.back())), qPrintable(text));
  }

  // Kept, the run's curves stay on the chart named after the run.
  void keptRun() {
    QAction* pin = Named<QAction>(*form, "pinAction");
    QVERIFY(pin->isEnabled());
    pin->trigger();
    const QChart& chart = *form->Chart1->chart();
    for (const char* name : {"Y Хойна, N = 10", "Z Хойна, N = 10"}) {
      QLineSeries* kept = SeriesNamed(chart, QString::fromUtf8(name));
      QVERIFY2(kept != nullptr, qPrintable(SeriesNames(chart).join('|')));
      QCOMPARE(kept->count(), kSteps + 1);
    }
  }

  // F2: a column of its own, headed by its name.
  void results() {
    ViewWindow* view = OpenView(*form, 0);
    QVERIFY(view != nullptr);
    const QStringList headers = Headers(*Named<CopyableTableView>(*view, "table"));
    QVERIFY2(headers.contains(QString::fromUtf8("Хойн")), qPrintable(headers.join('|')));
  }

  // F3: its two error curves, named after it, with a point a grid point.
  void errors() {
    ViewWindow* view = OpenView(*form, 1);
    QVERIFY(view != nullptr);
    const QChart& chart = *Named<QChartView>(*view, "chart")->chart();
    for (const char* name : {"Y Хойна − Y точное", "Z Хойна − Z точное"}) {
      QLineSeries* curve = SeriesNamed(chart, QString::fromUtf8(name));
      QVERIFY2(curve != nullptr, qPrintable(SeriesNames(chart).join('|')));
      QCOMPARE(curve->count(), kSteps + 1);
    }
  }

  // F4: its error, estimate and correction lines, and its columns.
  void convergence() {
    ViewWindow* view = OpenView(*form, 2);
    QVERIFY(view != nullptr);
    QTest::mouseClick(Named<QCheckBox>(*view, "richardsonBox"), Qt::LeftButton);
    const QChart& chart = *Named<QChartView>(*view, "chart")->chart();
    for (const char* name : {"погрешность, Хойна", "оценка, Хойна", "уточнение, Хойна"}) {
      QLineSeries* line = SeriesNamed(chart, QString::fromUtf8(name));
      QVERIFY2(line != nullptr, qPrintable(SeriesNames(chart).join('|')));
      QVERIFY(line->isVisible());
      QVERIFY(line->count() > 1);
    }
    const QStringList headers = Headers(*Named<CopyableTableView>(*view, "table"));
    QCOMPARE(headers.filter(QString::fromUtf8("метод Хойна")).size(), 5);
  }

  // The values table: its two columns, each number that of its march.
  void valuesTable() {
    ViewWindow* window = OpenView(*form, 4);
    QVERIFY(window != nullptr);
    const auto* table = Named<QAbstractItemView>(*window, "table");
    const QStringList headers = Headers(*table);
    QCOMPARE(headers.mid(7),
             (QStringList{QString::fromUtf8("Y Хойна"), QString::fromUtf8("Z Хойна")}));
    QCOMPARE(table->model()->index(kSteps, 7).data().toString(), Number(Heun().Y.back()));
    QCOMPARE(table->model()->index(kSteps, 8).data().toString(), Number(Heun().Z.back()));
  }

  // The data file (Ctrl+E): its two columns in the header, a number a row.
  void dataFile() {
    FileDialogAnswer answer(folder->filePath("run"), ChartExport::kCsvFilter);
    QTest::keyClick(form.get(), Qt::Key_E, Qt::ControlModifier);
    QVERIFY(answer.answered);
    const QList<QByteArray> lines = Contents(folder->filePath("run.csv")).split('\n');
    QCOMPARE(lines.size(), 1 + kSteps + 1 + 1);
    QCOMPARE(QString::fromUtf8(lines[0]),
             QString::fromUtf8("t,Y,Z,Y точное,Z точное,Y неявное,Z неявное,Y Хойна,Z Хойна\r"));
    QCOMPARE(lines[1].count(','), 8);
  }

  // The lab report, as HTML through its menu item: its name in the tables.
  void labReport() {
    FileDialogAnswer answer(folder->filePath("lab"), LabReportMenu::kHtmlFilter);
    QTest::keyClick(form.get(), Qt::Key_R, Qt::ControlModifier);
    QTRY_VERIFY(answer.answered);
    const QString html = QString::fromUtf8(Contents(folder->filePath("lab.html")));
    QVERIFY(html.startsWith("<!DOCTYPE html>"));
    QVERIFY(html.contains(QString::fromUtf8("Хойн")));
    QVERIFY(html.contains(QString::fromUtf8("метод Хойна")));
  }

 private slots:
  void init() {
    folder = std::make_unique<QTemporaryDir>();
    QVERIFY(folder->isValid());
    form = ShownForm();
    form->SetRunMethods(WithHeun());
    RunWithSteps(*form, QString::number(kSteps));
    QVERIFY(PartOf<LastRun>(*form).Results() != nullptr);
  }
  void cleanup() {
    form.reset();
    folder.reset();
  }

  void showsWhereTheShippedMethodsShow_data() {
    QTest::addColumn<int>("place");
    for (std::size_t p = 0; p < kPlaces.size(); ++p) QTest::newRow(kPlaces[p].name) << int(p);
  }
  void showsWhereTheShippedMethodsShow() {
    QFETCH(int, place);
    (this->*kPlaces[std::size_t(place)].check)();
  }

  // Without such a method the window has no control the design lacks.
  void theShippedTableAddsNoControl() {
    form->SetRunMethods(ShippedMethods());
    QVERIFY(!Named<QLabel>(*form, "heunCaption")->isVisible());
    QVERIFY(!Named<QCheckBox>(*form, "heunYBox")->isVisible());
    const auto fresh = ShownForm();
    QVERIFY(fresh->findChild<QLabel*>(QStringLiteral("heunCaption")) == nullptr);
    QCOMPARE(fresh->Chart1->chart()->series().size(), 6);
  }
};

const std::array<ExtraMethodTest::Place, 9> ExtraMethodTest::kPlaces{{
    {"main chart", &ExtraMethodTest::mainChart},
    {"tooltip", &ExtraMethodTest::tooltip},
    {"kept run", &ExtraMethodTest::keptRun},
    {"F2", &ExtraMethodTest::results},
    {"F3", &ExtraMethodTest::errors},
    {"F4", &ExtraMethodTest::convergence},
    {"values table", &ExtraMethodTest::valuesTable},
    {"data file", &ExtraMethodTest::dataFile},
    {"lab report", &ExtraMethodTest::labReport},
}};

}  // namespace

QObject* NewExtraMethodTest() { return new ExtraMethodTest; }

#include "ExtraMethodTest.moc"
