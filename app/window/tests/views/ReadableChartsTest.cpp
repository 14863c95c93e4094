// The charts of the views and the main window's column read on the screen
// the test process has: a desktop one, and in the entries
// on_1366x768_at_125_percent and on_1024x600 a laptop's at 125 % and a small
// netbook's. The views open from their keys after a run, as a person opens
// them.
//
// With WINDOW_TEST_GRABS naming a folder, each test saves there pictures of
// the windows it looked at, as the screen shows them, for a person to see.

#include <QDir>
#include <QFontInfo>
#include <QFontMetricsF>
#include <QGraphicsTextItem>
#include <QHeaderView>
#include <QImage>
#include <QItemSelectionModel>
#include <QScreen>
#include <QScrollBar>
#include <QSettings>
#include <QtCharts/QLegend>
#include <QtCharts/QLegendMarker>
#include <QtCharts/QLogValueAxis>
#include <QtTest/QtTest>
#include <algorithm>
#include <cmath>
#include <functional>
#include <map>
#include <vector>

#include "WindowTestSupport.h"
#include "WindowTests.h"
#include "experiment/NewtonTrace.h"
#include "window/chart/ChartFonts.h"
#include "window/common/WindowFit.h"
#include "window/run/LastRun.h"
#include "window/views/ConvergenceView.h"
#include "window/views/CopyableTableView.h"
#include "window/views/ErrorChartView.h"
#include "window/views/NewtonChangeChart.h"
#include "window/views/NewtonTraceView.h"

namespace {

// The least size in pixels at which a text is read without effort.
constexpr int kReadablePixels = 10;

// Saves a picture of the window as the screen shows it, named after it and
// the screen, in the folder WINDOW_TEST_GRABS names; nothing without one.
void SaveGrab(QWidget& window, const QString& name) {
  const QString folder = qEnvironmentVariable("WINDOW_TEST_GRABS");
  if (folder.isEmpty()) return;
  QCoreApplication::sendPostedEvents();
  const QSize screen = window.screen()->size();
  const QString path = QDir(folder).filePath(
      QStringLiteral("%1-%2x%3.png").arg(name).arg(screen.width()).arg(screen.height()));
  if (!window.grab().save(path)) qWarning("cannot save %s", qPrintable(path));
}

// Whether a text item shows its text cut short.
bool Elided(const QGraphicsTextItem& text) {
  const QString shown = text.toPlainText();
  return shown.endsWith(QLatin1String("...")) || shown.endsWith(QChar(0x2026));
}

// The texts of a chart's legend, as its items show them: its labels.
QStringList LegendTexts(const QChart& chart) {
  QStringList texts;
  std::function<void(const QGraphicsItem&)> visit = [&](const QGraphicsItem& item) {
    if (const auto* text = dynamic_cast<const QGraphicsTextItem*>(&item))
      if (text->isVisible()) texts << text->toPlainText();
    for (const QGraphicsItem* child : item.childItems()) visit(*child);
  };
  visit(*chart.legend());
  return texts;
}

// Every text of a chart cut short, its title's and axes' included.
QStringList ElidedTexts(const QChartView& view) {
  QStringList texts;
  for (const QGraphicsItem* item : view.scene()->items())
    if (const auto* text = dynamic_cast<const QGraphicsTextItem*>(item))
      if (text->isVisible() && Elided(*text)) texts << text->toPlainText();
  return texts;
}

// The pieces of red in a picture of a legend, from the top: for each band of
// rows that holds red, which of the columns from the band's first red one
// hold red ('#') and which none ('.').
QStringList RedPieces(const QImage& legend) {
  const auto red = [](QRgb p) { return qRed(p) > 200 && qGreen(p) < 90 && qBlue(p) < 90; };
  QStringList pieces;
  int y = 0;
  while (y < legend.height()) {
    const auto rowHasRed = [&](int row) {
      for (int x = 0; x < legend.width(); ++x)
        if (red(legend.pixel(x, row))) return true;
      return false;
    };
    if (!rowHasRed(y)) {
      ++y;
      continue;
    }
    const int top = y;
    while (y < legend.height() && rowHasRed(y)) ++y;
    std::vector<bool> columns(std::size_t(legend.width()), false);
    for (int row = top; row < y; ++row)
      for (int x = 0; x < legend.width(); ++x)
        if (red(legend.pixel(x, row))) columns[std::size_t(x)] = true;
    const auto first = std::find(columns.begin(), columns.end(), true);
    const auto last = std::find(columns.rbegin(), columns.rend(), true).base();
    QString piece;
    for (auto c = first; c != last; ++c) piece += *c ? '#' : '.';
    pieces << piece;
  }
  return pieces;
}

// The designed controls of the main window's column on the right, from the
// top.
QList<QWidget*> ColumnControls(const TForm1& f) {
  return {f.Label1,    f.Edit1,  f.Label4, f.CheckBox3, f.CheckBox4, f.Label5, f.CheckBox1,
          f.CheckBox2, f.Label2, f.Label6, f.CheckBox5, f.CheckBox6, f.Label3, f.Label7,
          f.Edit2,     f.Label8, f.Edit3,  f.CheckBox7, f.Button1,   f.Button2};
}

}  // namespace

class ReadableChartsTest : public QObject {
  Q_OBJECT

 private:
  std::unique_ptr<TForm1> form;

  // A run with these inputs, every message box answered.
  void Run(const QString& n, const QString& eps = QStringLiteral("0,01"), bool toTolerance = true,
           const QString& k = QStringLiteral("50")) {
    {
      MessageBoxCloser closer(*form);
      form->Edit1->setText(n);
      form->Edit2->setText(k);
      form->Edit3->setText(eps);
      if (form->CheckBox7->isChecked() != toTolerance)
        QTest::mouseClick(form->CheckBox7, Qt::LeftButton);
      QTest::mouseClick(form->Button1, Qt::LeftButton);
    }
    form->activateWindow();
    if (!QTest::qWaitForWindowActive(form.get())) qWarning("the window is not active again");
  }

  // The convergence view of a default run with Richardson's corrections
  // shown: nine decades of errors.
  ConvergenceView* ConvergenceWithRichardson() {
    Run("100");
    auto* view = qobject_cast<ConvergenceView*>(OpenByKey(*form, 2));
    if (view == nullptr) return nullptr;
    QTest::mouseClick(Named<QCheckBox>(*view, "richardsonBox"), Qt::LeftButton);
    QCoreApplication::sendPostedEvents();
    return view;
  }

  NewtonTraceView* NewtonView() { return qobject_cast<NewtonTraceView*>(OpenByKey(*form, 3)); }

 private slots:
  void init() {
    QSettings().clear();  // no size or place remembered from an earlier function
    form = ShownForm();
  }

  void cleanup() { form.reset(); }

  // The convergence chart keeps a height in which each decade of its
  // logarithmic axis has room for its label, as the view opens and at the
  // least height the view takes; the table above it scrolls instead.
  void theConvergenceChartKeepsRoomForEachDecade_data() {
    QTest::addColumn<bool>("lowest");
    QTest::newRow("as opened") << false;
    QTest::newRow("at its least height") << true;
  }
  void theConvergenceChartKeepsRoomForEachDecade() {
    QFETCH(bool, lowest);
    ConvergenceView* view = ConvergenceWithRichardson();
    QVERIFY(view != nullptr);
    if (lowest) view->resize(view->width(), 1);
    QTRY_VERIFY(Named<QChartView>(*view, "chart")->height() >=
                Named<QChartView>(*view, "chart")->minimumHeight());
    QCoreApplication::processEvents();
    const QChart& chart = *Named<QChartView>(*view, "chart")->chart();
    const auto* axis = qobject_cast<const QLogValueAxis*>(chart.axes(Qt::Vertical).first());
    QVERIFY(axis != nullptr);
    const double decades = std::log10(axis->max() / axis->min());
    const qreal label = QFontMetricsF(axis->labelsFont()).height();
    qInfo("%.1f decades in %.0f px of %d; a label %.1f px high", decades, chart.plotArea().height(),
          view->height(), label);
    QVERIFY(decades > 8);
    QVERIFY2(chart.plotArea().height() / decades >= 1.5 * label,
             qPrintable(QString("%1 px a decade").arg(chart.plotArea().height() / decades)));
    QCOMPARE(ElidedTexts(*Named<QChartView>(*view, "chart")), QStringList());
    // Every level of the table scrolls into sight, and some show at once.
    CopyableTableView* table = Named<CopyableTableView>(*view, "table");
    const int last = table->model()->rowCount() - 1;
    QVERIFY(table->rowViewportPosition(0) + table->rowHeight(0) <= table->viewport()->height());
    table->scrollTo(table->model()->index(last, 0));
    QVERIFY(table->rowViewportPosition(last) >= 0);
    QVERIFY(table->rowViewportPosition(last) + table->rowHeight(last) <=
            table->viewport()->height());
    SaveGrab(*view, lowest ? QStringLiteral("F4-lowest") : QStringLiteral("F4"));
  }

  // Entries of one colour show their lines' styles: the explicit method's
  // true error (solid), estimate (dashed) and Richardson's correction
  // (dash-dotted) are three different red pieces.
  void convergenceLegendShowsEachLinesStyle() {
    ConvergenceView* view = ConvergenceWithRichardson();
    QVERIFY(view != nullptr);
    QCoreApplication::processEvents();
    const QChartView& chart = *Named<QChartView>(*view, "chart");
    const QRect legend =
        chart.mapFromScene(chart.chart()->legend()->sceneBoundingRect()).boundingRect();
    const QImage shown = chart.viewport()->grab().toImage();
    const qreal ratio = shown.devicePixelRatio();
    const QImage image =
        shown.copy(QRect(legend.topLeft() * ratio, legend.size() * ratio)).scaled(legend.size());
    const QStringList pieces = RedPieces(image);
    for (const QString& piece : pieces) qInfo("%s", qPrintable(piece));
    QCOMPARE(pieces.size(), 3);
    QVERIFY(pieces[0] != pieces[1]);
    QVERIFY(pieces[1] != pieces[2]);
    QVERIFY(pieces[0] != pieces[2]);
    QVERIFY2(!pieces[0].contains('.'), qPrintable(pieces[0]));  // the solid one
    QVERIFY(pieces[1].contains('.') && pieces[2].contains('.'));
    SaveGrab(*view, QStringLiteral("F4-legend"));
  }

  // The error view's legend shows every label whole and in a readable size
  // at any size the view takes: under the chart in its designed font while
  // the row has room, otherwise beside it.
  void theErrorLegendShowsEveryLabelWhole_data() {
    QTest::addColumn<QStringList>("kept");
    QTest::addColumn<QSize>("size");  // an invalid one: as opened
    // N and Eps of each run kept; two of one N are told apart by their Eps,
    // the longest labels.
    const QStringList none, longest{"10 0,01", "10 1E-15", "20 0,01"};
    QTest::newRow("as opened") << none << QSize();
    QTest::newRow("700 x 500") << none << QSize(700, 500);
    QTest::newRow("at its least size") << none << QSize(1, 1);
    QTest::newRow("three kept, as opened") << longest << QSize();
    QTest::newRow("three kept, 700 x 500") << longest << QSize(700, 500);
    QTest::newRow("three kept, at its least size") << longest << QSize(1, 1);
  }
  void theErrorLegendShowsEveryLabelWhole() {
    QFETCH(QStringList, kept);
    QFETCH(QSize, size);
    for (const QString& run : kept) {
      Run(run.section(' ', 0, 0), run.section(' ', 1, 1));
      Press(*form, Qt::CTRL | Qt::Key_K);
    }
    Run("100");
    auto* view = qobject_cast<ErrorChartView*>(OpenByKey(*form, 1));
    QVERIFY(view != nullptr);
    if (size.isValid()) view->resize(size);
    const QChart& chart = *Named<QChartView>(*view, "chart")->chart();
    QStringList labels;
    for (const auto& run : view->KeptCurves())
      for (const QLineSeries* curve : run) labels << curve->name();
    for (const QLineSeries* curve : view->Curves()) labels << curve->name();
    QCOMPARE(labels.size(), 4 * (kept.size() + 1));
    labels.sort();
    // Laid out anew for the size, and for the font the legend fits to it.
    const auto shown = [&chart] {
      QStringList texts = LegendTexts(chart);
      texts.sort();
      return texts;
    };
    QTRY_COMPARE(shown(), labels);
    const QFont font = chart.legend()->font();
    qInfo("view %d x %d; legend %s, %.2f pt, %d px", view->width(), view->height(),
          chart.legend()->alignment() == Qt::AlignBottom ? "under the chart" : "beside it",
          font.pointSizeF(), QFontInfo(font).pixelSize());
    QVERIFY(QFontInfo(font).pixelSize() >= kReadablePixels);
    // Under the chart, the legend keeps its designed font: the default one,
    // in the charts' face.
    QFont designed;
    designed.setFamily(QString::fromLatin1(kChartFontFamily));
    if (chart.legend()->alignment() == Qt::AlignBottom) QCOMPARE(font, designed);
    SaveGrab(*view, QStringLiteral("F3-%1kept-%2")
                        .arg(kept.size())
                        .arg(size.isValid() ? QString::number(size.width()) : "opened"));
  }

  // The Newton view opens with its first row selected, and its chart shows
  // that row's step; so does each new run.
  void theNewtonViewShowsItsFirstStepAtOnce() {
    Run("5", "1E-15");
    NewtonTraceView* view = NewtonView();
    QVERIFY(view != nullptr);
    const RunInputs inputs = PartOf<LastRun>(*form).Results()->inputs;
    const auto nonzeroChanges = [](const NewtonTraceStep& step) {
      QList<QPointF> points;
      for (const NewtonIterate& it : step.iterates)
        if (it.change && *it.change > 0) points.append({double(it.iteration), *it.change});
      return points;
    };
    const auto firstRowShown = [&](const RunInputs& in) {
      const QItemSelectionModel* selection =
          Named<CopyableTableView>(*view, "table")->selectionModel();
      QVERIFY(selection->isRowSelected(0, QModelIndex()));
      QCOMPARE(selection->currentIndex().row(), 0);
      QCOMPARE(NewtonChartOf(*view).Points(), nonzeroChanges(TraceNewton(in).steps.front()));
      QVERIFY(!NewtonChartOf(*view).Points().isEmpty());
      QCOMPARE(NewtonChartOf(*view).title(), QString("Шаг 1: изменение по итерациям"));
    };
    firstRowShown(inputs);
    SaveGrab(*view, QStringLiteral("F5"));
    // Another row chosen, then a new run.
    const QRect cell =
        Named<CopyableTableView>(*view, "table")
            ->visualRect(Named<CopyableTableView>(*view, "table")->model()->index(7, 0));
    QTest::mouseClick(Named<CopyableTableView>(*view, "table")->viewport(), Qt::LeftButton, {},
                      cell.center());
    QCOMPARE(NewtonChartOf(*view).title(), QString("Шаг 2: изменение по итерациям"));
    Run("3", "1E-15");
    QTRY_VERIFY(view->InputsText().contains("N = 3,"));
    firstRowShown(PartOf<LastRun>(*form).Results()->inputs);
  }

  // A change of 0 has no place on the change chart's logarithmic axis: a
  // line under the chart says which are left off, and none is there when
  // every change shows.
  void aZeroChangeLeftOffTheChartIsSaid_data() {
    QTest::addColumn<QString>("n");
    QTest::addColumn<bool>("toTolerance");
    QTest::addColumn<QString>("k");
    QTest::addColumn<QString>("eps");
    QTest::addColumn<QString>("note");  // empty: none
    QTest::newRow("N1_Eps1E-15")
        << "1" << true << "50"
        << "1E-15"
        << "Изменение на итерации 5 равно 0 и не показано: на логарифмической оси нет места "
           "для нуля.";
    QTest::newRow("N1_fixed_K12")
        << "1" << false << "12"
        << "0,01"
        << "Изменения на итерациях 5–12 равны 0 и не показаны: на логарифмической оси нет "
           "места для нуля.";
    QTest::newRow("N100_tolerance") << "100" << true << "50"
                                    << "0,01" << QString();
    QTest::newRow("N5_Eps1E-15") << "5" << true << "50"
                                 << "1E-15" << QString();
  }
  void aZeroChangeLeftOffTheChartIsSaid() {
    QFETCH(QString, n);
    QFETCH(bool, toTolerance);
    QFETCH(QString, k);
    QFETCH(QString, eps);
    QFETCH(QString, note);
    Run(n, eps, toTolerance, k);
    NewtonTraceView* view = NewtonView();
    QVERIFY(view != nullptr);
    QStringList said;
    for (const QLabel* label : view->findChildren<QLabel*>())
      if (label->isVisible() && label->text().contains(QString("логарифмической")))
        said << label->text();
    QCOMPARE(said, note.isEmpty() ? QStringList() : QStringList{note});
    if (!note.isEmpty()) SaveGrab(*view, "F5-zero-change-" + QString(QTest::currentDataTag()));
  }

  // The column of controls shows whole, without scrolling, in a window as
  // high as the screen lets it start and lower, down to where its gaps are
  // at their least; it keeps each control's size, its order and no two
  // overlap.
  void theColumnShowsWholeWhereTheWindowHasRoom_data() {
    QTest::addColumn<int>("height");  // 0: as the program starts it
    QTest::newRow("as started") << 0;
    QTest::newRow("580 high") << 580;
    QTest::newRow("500 high") << 500;
    QTest::newRow("450 high") << 450;
  }
  void theColumnShowsWholeWhereTheWindowHasRoom() {
    QFETCH(int, height);
    form = std::make_unique<TForm1>();  // as the program starts it
    std::map<QWidget*, QRect> designed;
    for (QWidget* control : ColumnControls(*form)) designed[control] = control->geometry();
    form->show();
    QVERIFY(QTest::qWaitForWindowExposed(form.get()));
    if (height > 0) form->resize(form->width(), height);
    QTRY_COMPARE(form->Chart1->height(), form->height() - 19);
    qInfo("window %d x %d; the column whole down to %d", form->width(), form->height(),
          PartOf<WindowFit>(*form).ColumnHeight());
    QVERIFY(!Named<QScrollBar>(*form, "columnScrollBar")->isVisible());
    const int dx = form->width() - 964;  // the column keeps its place at the right edge
    for (QWidget* control : ColumnControls(*form)) {
      const QString name = control->metaObject()->className() + QStringLiteral(" ") +
                           control->objectName() +
                           QStringLiteral(" at %1, %2 of %3")
                               .arg(control->x())
                               .arg(control->y())
                               .arg(form->height());
      QVERIFY2(form->rect().contains(control->geometry()), qPrintable(name));
      QCOMPARE(control->size(), designed[control].size());
      QCOMPARE(control->x(), designed[control].x() + dx);
      for (QWidget* other : ColumnControls(*form)) {
        if (other == control) continue;
        QVERIFY2(!control->geometry().intersects(other->geometry()), qPrintable(name));
        // A control above another as designed stays above it.
        if (designed[control].bottom() < designed[other].top())
          QVERIFY2(control->geometry().bottom() < other->geometry().top(), qPrintable(name));
      }
    }
    if (height == 0) {
      Run("100");  // the error captions, for the picture
      SaveGrab(*form, QStringLiteral("main"));
    }
  }
};

QObject* NewReadableChartsTest() { return new ReadableChartsTest; }

#include "ReadableChartsTest.moc"
