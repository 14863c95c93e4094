// The views beside the main window, driven as a person uses them: their keys
// and the chart's context menu, runs through the real button, offscreen.

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QFileDialog>
#include <QGraphicsTextItem>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QProgressDialog>
#include <QPushButton>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTimer>
#include <QtCharts/QChart>
#include <QtCharts/QChartView>
#include <QtCharts/QLegendMarker>
#include <QtCharts/QLineSeries>
#include <QtCharts/QLogValueAxis>
#include <QtCharts/QValueAxis>
#include <QtTest/QtTest>
#include <functional>
#include <memory>
#include <optional>

#include "WindowTestSupport.h"
#include "WindowTests.h"
#include "experiment/ConvergenceStudy.h"
#include "experiment/ConvergenceTable.h"
#include "experiment/NewtonTrace.h"
#include "experiment/ResultsTable.h"
#include "experiment/RichardsonCorrection.h"
#include "experiment/SolutionErrors.h"
#include "experiment/TextConversions.h"
#include "window/chart/ChartExport.h"
#include "window/chart/ChartMenu.h"
#include "window/form/Unit1.h"
#include "window/form/WindowAdditions.h"
#include "window/run/LastRun.h"
#include "window/views/ConvergenceView.h"
#include "window/views/CopyableTableView.h"
#include "window/views/ErrorChartView.h"
#include "window/views/NewtonChangeChart.h"
#include "window/views/NewtonTraceView.h"
#include "window/views/PhasePlaneView.h"
#include "window/views/ResultsView.h"
#include "window/views/TextTableModel.h"

namespace {

// Answers what comes up modal while a test waits: message boxes are read and
// closed, and a test may set what to do with any other modal window.
class ModalAnswerer : public QObject {
 public:
  ModalAnswerer() {
    connect(&timer_, &QTimer::timeout, this, &ModalAnswerer::Answer);
    timer_.start(5);
  }

  QStringList messages;
  QList<QMessageBox::Icon> icons;
  std::function<bool(QWidget*)> other;  // true once it has answered that window

 private:
  void Answer() {
    QWidget* modal = QApplication::activeModalWidget();
    if (modal == nullptr || !modal->isVisible()) return;
    if (auto* box = qobject_cast<QMessageBox*>(modal)) {
      messages << box->text();
      icons << box->icon();
      QTest::mouseClick(box->button(QMessageBox::Ok), Qt::LeftButton);
      return;
    }
    if (other) other(modal);
  }

  QTimer timer_;
};

const TextTableModel& ModelOf(const CopyableTableView* table) {
  return *qobject_cast<const TextTableModel*>(table->model());
}

QString Cell(const CopyableTableView* table, int row, int column) {
  return table->model()->index(row, column).data().toString();
}

// A number as the views write it in full.
QString Number(double value) { return QString::fromStdString(FullNumberText(value, ",")); }

RunInputs FixedOrTolerance(int N, bool toTolerance, int K, double Eps) {
  RunInputs in;
  in.N = N;
  in.toTolerance = toTolerance;
  in.K = K;
  in.Eps = Eps;
  return in;
}

RunInputs DefaultInputs() {
  RunInputs in;
  in.N = 100;
  in.Eps = 0.01;
  return in;
}

}  // namespace

class ViewsTest : public QObject {
  Q_OBJECT

 private:
  std::unique_ptr<TForm1> form;

  // A run with these inputs through the build button, its boxes answered.
  void Run(const QString& n, bool toTolerance = true, const QString& k = "50",
           const QString& eps = "0,01") {
    ModalAnswerer answerer;
    form->Edit1->setText(n);
    form->Edit2->setText(k);
    form->Edit3->setText(eps);
    if (form->CheckBox7->isChecked() != toTolerance)
      QTest::mouseClick(form->CheckBox7, Qt::LeftButton);
    QTest::mouseClick(form->Button1, Qt::LeftButton);
  }

  // Presses the key of view number `item` (0 = F2 ... 4 = F6) on the main
  // window; true when the view is open then.
  [[nodiscard]] bool PressKey(int item) {
    form->activateWindow();
    if (!QTest::qWaitForWindowActive(form.get())) return false;
    QTest::keyClick(form->windowHandle(), Qt::Key(Qt::Key_F2 + item));
    return View(item) != nullptr && View(item)->isVisible();
  }

  // Waits for the end of the convergence view's study, which runs on a
  // thread of its own; true once it has ended.
  [[nodiscard]] bool StudyEnds() {
    const ConvergenceView* view = Opened<ConvergenceView>();
    return view != nullptr && QTest::qWaitFor([view] { return !view->StudyUnderWay(); }, 60000);
  }

  RunView* View(int item) {
    switch (item) {
      case 0:
        return Opened<ResultsView>();
      case 1:
        return Opened<ErrorChartView>();
      case 2:
        return Opened<ConvergenceView>();
      case 3:
        return Opened<NewtonTraceView>();
      default:
        return Opened<PhasePlaneView>();
    }
  }

  void AddItemColumns() {
    QTest::addColumn<int>("item");
    QTest::newRow("Результаты F2") << 0;
    QTest::newRow("Погрешность F3") << 1;
    QTest::newRow("Сходимость F4") << 2;
    QTest::newRow("Итерации Ньютона F5") << 3;
    QTest::newRow("Фазовая плоскость F6") << 4;
  }

 private slots:
  void initTestCase() { QLocale::setDefault(QLocale(QLocale::Russian, QLocale::Russia)); }

  void init() {
    form = std::make_unique<TForm1>();
    form->show();
    QVERIFY(QTest::qWaitForWindowExposed(form.get()));
  }

  void cleanup() { form.reset(); }

  void chartMenuListsTheViewsWithTheirKeys() {
    // The views come first; the chart's own items follow after a separator.
    const QList<QAction*> actions = Named<QMenu>(*form, "chartMenu")->actions();
    QVERIFY(actions.size() > 5);
    QVERIFY(actions[5]->isSeparator());
    const QStringList texts{"Результаты…", "Погрешность…", "Сходимость…", "Итерации Ньютона…",
                            "Фазовая плоскость…"};
    for (int i = 0; i < 5; ++i) {
      QCOMPARE(actions[i]->text(), texts[i]);
      QCOMPARE(actions[i]->shortcut(), QKeySequence(Qt::Key_F2 + i));
    }
    const QString tip = form->Chart1->toolTip();
    for (const char* key : {"F2", "F3", "F4", "F5", "F6"})
      QVERIFY2(tip.contains(key), qPrintable(tip));
  }

  void eachViewOpensFromItsKeyAndSaysThereIsNoResult_data() { AddItemColumns(); }
  void eachViewOpensFromItsKeyAndSaysThereIsNoResult() {
    QFETCH(int, item);
    QVERIFY(View(item) == nullptr);
    QVERIFY(PressKey(item));
    QVERIFY(!View(item)->isModal());
    QCOMPARE(View(item)->InputsText(), RunView::NoResultText());
    QVERIFY(View(item)->InputsText().contains("Построить"));
  }

  // A right click on the chart opens its menu; the item opens the view.
  void eachViewOpensFromTheChartsContextMenu_data() { AddItemColumns(); }
  void eachViewOpensFromTheChartsContextMenu() {
    QFETCH(int, item);
    Run("100");
    QMenu* menu = Named<QMenu>(*form, "chartMenu");
    const QWidget* viewport = form->Chart1->viewport();
    // Through the window, as the platform delivers a click.
    QTest::mouseClick(form->windowHandle(), Qt::RightButton, {},
                      viewport->mapTo(form.get(), viewport->rect().center()));
    QTRY_VERIFY(menu->isVisible());
    QAction* action = menu->actions()[item];
    QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(action).center());
    QTRY_VERIFY(View(item) != nullptr && View(item)->isVisible());
    QVERIFY(!menu->isVisible());
    QTRY_VERIFY(View(item)->InputsText().contains("N = 100"));
  }

  // The Menu key opens the same menu while the chart has the focus; the
  // keyboard chooses the item. The offscreen platform has no Menu key of its
  // own: a desktop's platform turns the key into this event for the focus
  // widget.
  void menuKeyOnTheFocusedChartOpensTheMenu() {
    form->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(form.get()));
    form->Chart1->setFocus();
    QCOMPARE(QApplication::focusWidget(), form->Chart1);
    const QPoint inChart(20, 20);
    QContextMenuEvent menuKey(QContextMenuEvent::Keyboard, inChart,
                              form->Chart1->mapToGlobal(inChart));
    QApplication::sendEvent(QApplication::focusWidget(), &menuKey);
    QMenu* menu = Named<QMenu>(*form, "chartMenu");
    QTRY_VERIFY(menu->isVisible());
    QTest::keyClick(menu, Qt::Key_Down);
    QTest::keyClick(menu, Qt::Key_Down);
    QTest::keyClick(menu, Qt::Key_Return);
    QTRY_VERIFY(Opened<ErrorChartView>() != nullptr && Opened<ErrorChartView>()->isVisible());
  }

  // An open view shows the last successful run, follows each new one, and
  // keeps showing the last good one after a run that failed.
  void eachViewFollowsTheRuns_data() { AddItemColumns(); }
  void eachViewFollowsTheRuns() {
    QFETCH(int, item);
    Run("100");
    QVERIFY(PressKey(item));
    QTRY_COMPARE(View(item)->InputsText(),
                 QString("Последний расчёт: N = 100, окончание по условию, Eps = 0,01"));
    Run("30", false, "4");
    QTRY_COMPARE(View(item)->InputsText(),
                 QString("Последний расчёт: N = 30, фиксированное число итераций K = 4"));
    Run("abc");  // an error: nothing new
    QVERIFY(QueueRunsDry());
    QCOMPARE(View(item)->InputsText(),
             QString("Последний расчёт: N = 30, фиксированное число итераций K = 4"));
  }

  // A view closed while runs go on shows the last of them when reopened.
  void aClosedViewCatchesUpWhenOpened() {
    Run("100");
    QVERIFY(PressKey(0));
    QTRY_VERIFY(Opened<ResultsView>()->InputsText().contains("N = 100,"));
    Opened<ResultsView>()->close();
    Run("50");
    QVERIFY(QueueRunsDry());
    QVERIFY(Opened<ResultsView>()->InputsText().contains("N = 100,"));
    QVERIFY(PressKey(0));
    QVERIFY(Opened<ResultsView>()->InputsText().contains("N = 50,"));
  }

  void resultsTableHoldsTheRunsResults() {
    Run("100");
    QVERIFY(PressKey(0));
    const CopyableTableView* table = Named<CopyableTableView>(*Opened<ResultsView>(), "table");
    QVERIFY(table->isVisible());
    const ResultsTable expected = MakeResultsTable(*PartOf<LastRun>(*form).Results(), ",");
    QCOMPARE(ModelOf(table).Headers(), (QStringList{"Величина", "Явный", "Неявный"}));
    QCOMPARE(table->model()->rowCount(), int(expected.rows.size()));
    for (int r = 0; r < int(expected.rows.size()); ++r) {
      QCOMPARE(Cell(table, r, 0), QString::fromStdString(expected.rows[r].label));
      QCOMPARE(Cell(table, r, 1), QString::fromStdString(expected.rows[r].cells.at(0).text));
      QCOMPARE(Cell(table, r, 2), QString::fromStdString(expected.rows[r].cells.at(1).text));
    }
    QCOMPARE(Cell(table, 0, 1), QString("0,667392062399073"));  // the first message
  }

  // Richardson's correction of each method, Y and Z and its true error, in
  // rows of their own: the experiment's numbers, every digit showing.
  void resultsTableHoldsRichardsonsCorrection() {
    Run("100");
    QVERIFY(PressKey(0));
    const CopyableTableView* table = Named<CopyableTableView>(*Opened<ResultsView>(), "table");
    const RunResults& r = *PartOf<LastRun>(*form).Results();
    const TVector2 explicitCorrected =
        RichardsonCorrected(r.Of(kExplicitMethod).end, r.Of(kExplicitMethod).endOfSecondPass);
    const TVector2 implicitCorrected =
        RichardsonCorrected(r.Of(kImplicitMethod).end, r.Of(kImplicitMethod).endOfSecondPass);
    const struct {
      const char* label;
      double explicitValue, implicitValue;
    } rows[] = {
        {"Y(2), уточнение Ричардсона 2·Y(2N) − Y(N)", explicitCorrected[0], implicitCorrected[0]},
        {"Z(2), уточнение Ричардсона 2·Z(2N) − Z(N)", explicitCorrected[1], implicitCorrected[1]},
        {"Истинная погрешность уточнения Ричардсона",
         LargerDifference(explicitCorrected, r.exactEnd),
         LargerDifference(implicitCorrected, r.exactEnd)},
    };
    for (const auto& expected : rows) {
      int row = 0;
      while (row < table->model()->rowCount() && Cell(table, row, 0) != expected.label) ++row;
      QVERIFY2(row < table->model()->rowCount(), expected.label);
      QCOMPARE(Cell(table, row, 1), Number(expected.explicitValue));
      QCOMPARE(Cell(table, row, 2), Number(expected.implicitValue));
      for (int c = 0; c < 3; ++c)
        QVERIFY(table->columnWidth(c) >
                table->fontMetrics().horizontalAdvance(Cell(table, row, c)));
    }
    // Second order: its error far below the 2N-step pass's, 3,6E-04.
    QVERIFY(LargerDifference(explicitCorrected, r.exactEnd) < 2e-6);
    QVERIFY(LargerDifference(implicitCorrected, r.exactEnd) < 2e-6);
  }

  // Ctrl+C copies the table, or the cells selected, as tab-separated text.
  void ctrlCCopiesTabSeparatedText() {
    Run("100");
    QVERIFY(PressKey(0));
    CopyableTableView* table = Named<CopyableTableView>(*Opened<ResultsView>(), "table");
    table->setFocus();
    table->clearSelection();
    QApplication::clipboard()->clear();
    QTest::keyClick(table, Qt::Key_C, Qt::ControlModifier);
    const QStringList lines = QApplication::clipboard()->text().split('\n', Qt::SkipEmptyParts);
    QCOMPARE(lines.size(), 20);
    QCOMPARE(lines[0], QString("Величина\tЯвный\tНеявный"));
    QCOMPARE(lines[1], "Y(2), N = 100\t0,667392062399073\t" + Cell(table, 0, 2));

    table->selectionModel()->select(table->model()->index(2, 1), QItemSelectionModel::Select);
    table->selectionModel()->select(table->model()->index(3, 2), QItemSelectionModel::Select);
    QTest::keyClick(table, Qt::Key_C, Qt::ControlModifier);
    QCOMPARE(QApplication::clipboard()->text(), "0,667028773378216\t" + Cell(table, 2, 2) + "\n" +
                                                    Cell(table, 3, 1) + "\t" + Cell(table, 3, 2) +
                                                    "\n");
  }

  void errorChartShowsTheSignedErrorsInTheSeriesColours() {
    Run("100");
    QVERIFY(PressKey(1));
    const ErrorChartView* view = Opened<ErrorChartView>();
    const RunResults& r = *PartOf<LastRun>(*form).Results();
    const auto& curves = view->Curves();
    const QList<QColor> colours{form->Series1->pen().color(), form->Series2->pen().color(),
                                form->Series5->pen().color(), form->Series6->pen().color()};
    const TGridArray* values[] = {&r.Of(kExplicitMethod).Y, &r.Of(kExplicitMethod).Z,
                                  &r.Of(kImplicitMethod).Y, &r.Of(kImplicitMethod).Z};
    const TGridArray* exact[] = {&r.YExact, &r.ZExact, &r.YExact, &r.ZExact};
    for (int c = 0; c < 4; ++c) {
      QCOMPARE(curves[c]->pen().color(), colours[c]);
      QCOMPARE(curves[c]->count(), 101);
      for (int i = 0; i <= 100; ++i) {
        QCOMPARE(curves[c]->at(i).x(), r.T[i]);
        QCOMPARE(curves[c]->at(i).y(),
                 static_cast<double>(static_cast<long double>((*values[c])[i]) - (*exact[c])[i]));
      }
      const auto markers = Named<QChartView>(*view, "chart")->chart()->legend()->markers(curves[c]);
      QVERIFY(!markers.isEmpty() && markers.first()->isVisible());
    }
    // Explicit Y above the exact solution, implicit Y below: the zero line
    // runs between them inside the vertical range.
    QVERIFY(curves[0]->at(50).y() > 0);
    QVERIFY(curves[2]->at(50).y() < 0);
    QCOMPARE(view->ZeroLine()->count(), 2);
    QVERIFY(!Named<QChartView>(*view, "chart")
                 ->chart()
                 ->legend()
                 ->markers(view->ZeroLine())
                 .first()
                 ->isVisible());
    auto* y = qobject_cast<QValueAxis*>(
        Named<QChartView>(*view, "chart")->chart()->axes(Qt::Vertical).first());
    QVERIFY(y->min() <= curves[2]->at(100).y() && y->min() < 0);
    QVERIFY(y->max() >= curves[0]->at(100).y() && y->max() > 0);
  }

  void errorChartOfALargeRunIsThinned() {
    Run("1000000");
    QVERIFY(PressKey(1));
    for (QLineSeries* curve : Opened<ErrorChartView>()->Curves()) {
      QVERIFY(curve->count() > 100);
      QVERIFY(curve->count() < 10000);
      QCOMPARE(curve->at(0).x(), 1.0);
      QCOMPARE(curve->at(curve->count() - 1).x(), 2.0);
    }
  }

  // The study runs with the wait cursor under a progress dialog that can be
  // cancelled; its table and chart show the levels.
  void convergenceStudyOfTheLastRun() {
    Run("100");
    bool progressShown = false, cancelButton = false, waitCursor = false;
    ModalAnswerer answerer;
    answerer.other = [&](QWidget* modal) {
      if (auto* progress = qobject_cast<QProgressDialog*>(modal)) {
        progressShown = true;
        cancelButton = progress->findChild<QPushButton*>() != nullptr;
        waitCursor = QApplication::overrideCursor() != nullptr &&
                     QApplication::overrideCursor()->shape() == Qt::WaitCursor;
      }
      return false;
    };
    QElapsedTimer clock;
    clock.start();
    QVERIFY(PressKey(2));
    const ConvergenceView* view = Opened<ConvergenceView>();
    QVERIFY(StudyEnds());
    const qint64 elapsedMs = clock.elapsed();
    QVERIFY(progressShown);
    QVERIFY(cancelButton);
    QVERIFY(waitCursor);
    QVERIFY(QApplication::overrideCursor() == nullptr);
    qInfo("convergence study from N0 = 100 in the window: %lld ms", elapsedMs);

    const ConvergenceStudy expected = RunConvergenceStudy(DefaultInputs());
    const ConvergenceTable texts = MakeConvergenceTable(expected, ",", RichardsonColumns::LeftOut);
    const CopyableTableView* table = Named<CopyableTableView>(*view, "table");
    QCOMPARE(table->model()->rowCount(), 8);
    QCOMPARE(ModelOf(table).Headers().size(), 8);
    for (int l = 0; l < 8; ++l)
      for (int c = 0; c < 8; ++c)
        QCOMPARE(Cell(table, l, c), QString::fromStdString(texts.rows[l][c].shown));
    // Both axes logarithmic; four curves of eight points and the slope line.
    QChart* chart = Named<QChartView>(*view, "chart")->chart();
    QVERIFY(qobject_cast<QLogValueAxis*>(chart->axes(Qt::Horizontal).first()) != nullptr);
    QVERIFY(qobject_cast<QLogValueAxis*>(chart->axes(Qt::Vertical).first()) != nullptr);
    const auto series = chart->series();
    QCOMPARE(series.size(), 8);  // Richardson's three hidden, and empty
    for (int s = 0; s < 4; ++s) QCOMPARE(static_cast<QLineSeries*>(series[s])->count(), 8);
    for (int s = 5; s < 8; ++s) {
      QVERIFY(!series[s]->isVisible());
      QCOMPARE(static_cast<QLineSeries*>(series[s])->count(), 0);
    }
    auto* slope = static_cast<QLineSeries*>(series[4]);
    QCOMPARE(slope->count(), 2);
    // Slope 1 on log-log axes: the ratio of the errors is the ratio of the steps.
    QCOMPARE(slope->at(0).y() / slope->at(1).y(), slope->at(0).x() / slope->at(1).x());
    QVERIFY(Named<QLabel>(*view, "status")->text().contains("Уровней: 8"));
  }

  // "Уточнение Ричардсона" adds to the table each method's error of
  // 2·y(2N) − y(N) and its order, near 2, the study's very numbers; to the
  // chart their errors and a line of slope 2 below the line of slope 1.
  // Cleared, the view is as before.
  void richardsonsCorrectionInTheTableAndOnTheChart() {
    Run("100");
    QVERIFY(PressKey(2));
    QVERIFY(StudyEnds());
    ConvergenceView* view = Opened<ConvergenceView>();
    QCheckBox* box = Named<QCheckBox>(*view, "richardsonBox");
    QVERIFY(!box->isChecked());
    QCOMPARE(box->text(), QString("&Уточнение Ричардсона"));
    QCOMPARE(Named<CopyableTableView>(*view, "table")->model()->columnCount(), 8);
    const int narrower = view->width();
    QTest::mouseClick(box, Qt::LeftButton);
    QVERIFY(box->isChecked());

    const ConvergenceStudy& study = *view->Study();
    const ConvergenceTable texts = MakeConvergenceTable(study, ",", RichardsonColumns::Included);
    const CopyableTableView* table = Named<CopyableTableView>(*view, "table");
    QCOMPARE(ModelOf(table).Headers().size(), 12);
    QCOMPARE(ModelOf(table).Headers()[5], QString("Погрешность уточнения,\nявный метод"));
    QCOMPARE(ModelOf(table).Headers()[11], QString("Порядок уточнения,\nнеявный метод"));
    for (int l = 0; l < 8; ++l)
      for (int c = 0; c < 12; ++c)
        QCOMPARE(Cell(table, l, c), QString::fromStdString(texts.rows[l][c].shown));
    for (int l = 0; l < 7; ++l) {
      for (const int c : {6, 11}) {
        const double order = Cell(table, l, c).replace(',', '.').toDouble();
        QVERIFY2(order > 1.99 && order < 2.01, qPrintable(Cell(table, l, c)));
      }
    }
    QCOMPARE(Cell(table, 7, 6), QString());  // no order on the last level
    QCOMPARE(table->model()->index(0, 5).data(Qt::ToolTipRole).toString(),
             Number(study.levels[0].Of(kExplicitMethod).richardsonError));
    QVERIFY(view->width() > narrower);  // widened to the new columns

    QChart* chart = Named<QChartView>(*view, "chart")->chart();
    const auto series = chart->series();
    QCOMPARE(series.size(), 8);
    for (int s = 5; s < 8; ++s) {
      QVERIFY(series[s]->isVisible());
      QVERIFY(chart->legend()->markers(series[s]).value(0) != nullptr);
      QVERIFY(chart->legend()->markers(series[s])[0]->isVisible());
    }
    QCOMPARE(series[5]->name(), QString("уточнение, явный"));
    QCOMPARE(series[6]->name(), QString("уточнение, неявный"));
    QCOMPARE(series[7]->name(), QString("наклон 2"));
    for (int l = 0; l < 8; ++l) {
      const ConvergenceLevel& level = study.levels[l];
      QCOMPARE(static_cast<QLineSeries*>(series[5])->at(l),
               QPointF(level.h, level.Of(kExplicitMethod).richardsonError));
      QCOMPARE(static_cast<QLineSeries*>(series[6])->at(l),
               QPointF(level.h, level.Of(kImplicitMethod).richardsonError));
    }
    // Slope 2 on log-log axes: the ratio of the values is the square of the
    // steps'; below the line of slope 1 and within the vertical axis.
    auto* slope2 = static_cast<QLineSeries*>(series[7]);
    auto* slope1 = static_cast<QLineSeries*>(series[4]);
    QCOMPARE(slope2->count(), 2);
    const double steps = slope2->at(0).x() / slope2->at(1).x();
    QCOMPARE(slope2->at(0).y() / slope2->at(1).y(), steps * steps);
    QVERIFY(slope2->at(0).y() < slope1->at(0).y());
    const auto* axisY = qobject_cast<QLogValueAxis*>(chart->axes(Qt::Vertical).first());
    QVERIFY(axisY->min() <= study.levels[7].Of(kExplicitMethod).richardsonError);
    QVERIFY(axisY->min() <= slope2->at(1).y());

    QTest::mouseClick(box, Qt::LeftButton);
    QCOMPARE(Named<CopyableTableView>(*view, "table")->model()->columnCount(), 8);
    for (int s = 5; s < 8; ++s) QVERIFY(!series[s]->isVisible());
    QCOMPARE(static_cast<QLineSeries*>(series[5])->count(), 0);
  }

  // Each column in one notation, in the locale's; every digit in the
  // tooltip and in what Ctrl+C copies; the headings say of which method.
  void convergenceTableIsReadable() {
    Run("100");
    QVERIFY(PressKey(2));
    QVERIFY(StudyEnds());
    CopyableTableView* table = Named<CopyableTableView>(*Opened<ConvergenceView>(), "table");
    QCOMPARE(QApplication::focusWidget(), table);  // for Ctrl+C as it opens
    QCOMPARE(ModelOf(table).Headers(),
             (QStringList{"N", "h", "Оценка,\nявный метод", "Истинная погрешность,\nявный метод",
                          "Порядок,\nявный метод", "Оценка,\nнеявный метод",
                          "Истинная погрешность,\nнеявный метод", "Порядок,\nнеявный метод"}));
    const ConvergenceStudy& study = *Opened<ConvergenceView>()->Study();
    const ConvergenceLevel& first = study.levels[0];
    QCOMPARE(Cell(table, 0, 0), QString("100"));
    QCOMPARE(Cell(table, 0, 1), QString("1,0000E-02"));
    QCOMPARE(Cell(table, 7, 1), QString("7,8125E-05"));
    QVERIFY2(Cell(table, 0, 2).startsWith("3,63") && Cell(table, 0, 2).endsWith("E-04"),
             qPrintable(Cell(table, 0, 2)));
    QVERIFY2(QRegularExpression("^[01],\\d{3}$").match(Cell(table, 0, 4)).hasMatch(),
             qPrintable(Cell(table, 0, 4)));
    for (int c : {1, 2, 3, 5, 6})
      for (int l = 0; l < 8; ++l)
        QVERIFY2(QRegularExpression("^\\d,\\d{4}E-\\d{2}$").match(Cell(table, l, c)).hasMatch(),
                 qPrintable(Cell(table, l, c)));
    const QModelIndex estimate = table->model()->index(0, 2);
    QCOMPARE(estimate.data(Qt::ToolTipRole).toString(), Number(first.Of(kExplicitMethod).estimate));
    QVERIFY(!table->model()->index(0, 0).data(Qt::ToolTipRole).isValid());  // N: nothing more
    // Every column as wide as its widest text: none cut short.
    for (int c = 0; c < 8; ++c) {
      QVERIFY(table->columnWidth(c) >= table->horizontalHeader()->sectionSizeHint(c));
      for (int l = 0; l < 8; ++l)
        QVERIFY(table->columnWidth(c) > table->fontMetrics().horizontalAdvance(Cell(table, l, c)));
    }

    table->clearSelection();
    QApplication::clipboard()->clear();
    QTest::keyClick(table, Qt::Key_C, Qt::ControlModifier);
    const QStringList lines = QApplication::clipboard()->text().split('\n', Qt::SkipEmptyParts);
    QCOMPARE(lines.size(), 9);
    QCOMPARE(lines[0], QString("N\th\tОценка, явный метод\tИстинная погрешность, явный метод\t"
                               "Порядок, явный метод\tОценка, неявный метод\t"
                               "Истинная погрешность, неявный метод\tПорядок, неявный метод"));
    QCOMPARE(
        lines[1],
        QStringList(
            {"100", Number(first.h), Number(first.Of(kExplicitMethod).estimate),
             Number(first.Of(kExplicitMethod).trueError), Number(*first.Of(kExplicitMethod).order),
             Number(first.Of(kImplicitMethod).estimate),
             Number(first.Of(kImplicitMethod).trueError), Number(*first.Of(kImplicitMethod).order)})
            .join('\t'));
    QVERIFY(lines[8].endsWith("\t"));  // the last level has no orders
  }

  // After a run at N = 1000000 the study has one level; N0 = 10 typed in the
  // view gives eight, with the run's other inputs. A new run puts its N back.
  void studyFromTheFirstStepCountTyped() {
    Run("1000000", false, "3");
    QVERIFY(PressKey(2));
    QVERIFY(StudyEnds());
    ConvergenceView* view = Opened<ConvergenceView>();
    QLineEdit* n0 = Named<QLineEdit>(*view, "firstStepCount");
    QCOMPARE(n0->text(), QString("1000000"));
    QCOMPARE(Named<CopyableTableView>(*view, "table")->model()->rowCount(), 1);

    // Alt+N, the label's mnemonic, goes to the field; Enter computes.
    QVERIFY(QTest::qWaitForWindowActive(view));
    QTest::keyClick(view->windowHandle(), Qt::Key_N, Qt::AltModifier);
    QCOMPARE(QApplication::focusWidget(), n0);
    n0->selectAll();
    QTest::keyClicks(n0, "10");
    QTest::keyClick(n0, Qt::Key_Return);
    QVERIFY(StudyEnds());
    QCOMPARE(Named<CopyableTableView>(*view, "table")->model()->rowCount(), 8);
    QCOMPARE(Cell(Named<CopyableTableView>(*view, "table"), 0, 0), QString("10"));
    QCOMPARE(Cell(Named<CopyableTableView>(*view, "table"), 7, 0), QString("1280"));
    RunInputs expected;
    expected.N = 10;
    expected.toTolerance = false;
    expected.K = 3;
    QCOMPARE(view->Study()->inputs.K, 3);
    QVERIFY(!view->Study()->inputs.toTolerance);
    QCOMPARE(view->Study()->levels[3].Of(kImplicitMethod).trueError,
             RunConvergenceStudy(expected).levels[3].Of(kImplicitMethod).trueError);
    QVERIFY2(Named<QLabel>(*view, "status")->text().contains("N0 = 10,"),
             qPrintable(Named<QLabel>(*view, "status")->text()));
    // The line above the table still names the run.
    QVERIFY(view->InputsText().contains("N = 1000000"));

    // "Пересчитать" computes from the field as it is now.
    n0->setText("500");
    QTest::mouseClick(Named<QPushButton>(*view, "recomputeButton"), Qt::LeftButton);
    QVERIFY(StudyEnds());
    QCOMPARE(view->Study()->inputs.N, 500);
    QCOMPARE(Named<CopyableTableView>(*view, "table")->model()->rowCount(),
             ConvergenceLevelCount(500));

    Run("30", true, "50", "0,001");
    QTRY_COMPARE(n0->text(), QString("30"));
    QVERIFY(StudyEnds());
    QCOMPARE(view->Study()->inputs.N, 30);
    QCOMPARE(view->Study()->inputs.Eps, 0.001);
    QCOMPARE(Cell(Named<CopyableTableView>(*view, "table"), 0, 0), QString("30"));
  }

  // An N0 a run would not take as N is the user's error, said in the status
  // line without a box; the study shown stays and the text is selected.
  void aRejectedFirstStepCountIsSaidInTheStatusLine_data() {
    QTest::addColumn<QString>("text");
    QTest::newRow("letters") << "abc";
    QTest::newRow("empty") << "";
    QTest::newRow("zero") << "0";
    QTest::newRow("negative") << "-5";
    QTest::newRow("above_the_largest_N") << "1000001";
    QTest::newRow("fraction") << "10,5";
  }
  void aRejectedFirstStepCountIsSaidInTheStatusLine() {
    QFETCH(QString, text);
    Run("100");
    QVERIFY(PressKey(2));
    QVERIFY(StudyEnds());
    ConvergenceView* view = Opened<ConvergenceView>();
    const ConvergenceStudy* shown = view->Study();
    ModalAnswerer answerer;
    bool otherModal = false;
    answerer.other = [&](QWidget*) { return otherModal = true; };
    Named<QLineEdit>(*view, "firstStepCount")->setText(text);
    QTest::mouseClick(Named<QPushButton>(*view, "recomputeButton"), Qt::LeftButton);
    QVERIFY(QueueRunsDry());
    QVERIFY(answerer.messages.isEmpty());
    QVERIFY(!otherModal);  // not even the progress dialog
    QVERIFY(!view->StudyUnderWay());
    QCOMPARE(Named<QLabel>(*view, "status")->text(),
             "Ошибка ввода: N0 — целое число от 1 до 1000000, а не «" + text + "».");
    QCOMPARE(view->Study(), shown);
    QCOMPARE(Named<CopyableTableView>(*view, "table")->model()->rowCount(), 8);
    QCOMPARE(QApplication::focusWidget(), Named<QLineEdit>(*view, "firstStepCount"));
    QCOMPARE(Named<QLineEdit>(*view, "firstStepCount")->selectedText(), text);
  }

  // N0 is read as N is: blanks before it, a hexadecimal number.
  void theFirstStepCountIsReadAsNIs() {
    Run("100");
    QVERIFY(PressKey(2));
    QVERIFY(StudyEnds());
    ConvergenceView* view = Opened<ConvergenceView>();
    Named<QLineEdit>(*view, "firstStepCount")->setText(" $10");
    QTest::mouseClick(Named<QPushButton>(*view, "recomputeButton"), Qt::LeftButton);
    QVERIFY(StudyEnds());
    QCOMPARE(view->Study()->inputs.N, 16);
  }

  void beforeARunThereIsNoStudyToCompute() {
    QVERIFY(PressKey(2));
    const ConvergenceView* view = Opened<ConvergenceView>();
    QVERIFY(!Named<QLineEdit>(*view, "firstStepCount")->isEnabled());
    QVERIFY(!Named<QPushButton>(*view, "recomputeButton")->isEnabled());
    QVERIFY(view->Study() == nullptr);
  }

  void cancellingTheStudyShowsTheLevelsDone() {
    Run("100000");
    // The study stops after its first level until it is cancelled there.
    ConvergenceView::StudyGate gate(1);
    ModalAnswerer answerer;
    answerer.other = [](QWidget* modal) {
      auto* progress = qobject_cast<QProgressDialog*>(modal);
      if (progress == nullptr || progress->value() < 1) return false;
      QTest::mouseClick(progress->findChild<QPushButton*>(), Qt::LeftButton);
      return true;
    };
    QElapsedTimer clock;
    clock.start();
    QVERIFY(PressKey(2));
    QVERIFY(StudyEnds());
    qInfo("cancelled study from N0 = 100000 in the window: %lld ms", clock.elapsed());
    const ConvergenceView* view = Opened<ConvergenceView>();
    QVERIFY(view->Study() != nullptr);
    QVERIFY(view->Study()->cancelled);
    const int done = int(view->Study()->levels.size());
    QVERIFY(done < 4);
    QCOMPARE(done, 1);
    QCOMPARE(Named<CopyableTableView>(*view, "table")->model()->rowCount(), done);
    QCOMPARE(Named<QLabel>(*view, "status")->text(),
             QString("Расчёт прерван: готово уровней %1 из 4 (N0 = 100000). "
                     "«Пересчитать» вычислит исследование заново.")
                 .arg(done));

    // Computed again, and not cancelled this time: the whole study.
    answerer.other = {};
    gate.Open();
    QTest::mouseClick(Named<QPushButton>(*view, "recomputeButton"), Qt::LeftButton);
    QVERIFY(StudyEnds());
    QVERIFY(!view->Study()->cancelled);
    QCOMPARE(Named<CopyableTableView>(*view, "table")->model()->rowCount(), 4);
    QVERIFY2(Named<QLabel>(*view, "status")->text().startsWith("Уровней: 4"),
             qPrintable(Named<QLabel>(*view, "status")->text()));
  }

  // The study runs off the window's thread: while it is under way the
  // progress dialog is up, the window goes on handling events and
  // "Пересчитать" waits; what it shows at the end has the bits of the study
  // computed alone.
  void theStudyLeavesTheWindowFreeWhileItRuns() {
    Run("100000");
    // The study waits before its first level until the test has seen the
    // window at work while it is under way.
    ConvergenceView::StudyGate gate;
    int eventsHandled = 0;
    QTimer ticks;
    connect(&ticks, &QTimer::timeout, [&] { ++eventsHandled; });
    ticks.start(0);
    QVERIFY(PressKey(2));
    ConvergenceView* view = Opened<ConvergenceView>();
    QVERIFY(view->StudyUnderWay());
    QVERIFY(!Named<QPushButton>(*view, "recomputeButton")->isEnabled());
    // Enter in N0 starts no other study in its place.
    Named<QLineEdit>(*view, "firstStepCount")->setText("10");
    QTest::keyClick(Named<QLineEdit>(*view, "firstStepCount"), Qt::Key_Return);
    int handledWhileUnderWay = 0;
    bool progressUp = false;
    const auto notice = [&] {
      if (!view->StudyUnderWay()) return;
      handledWhileUnderWay = eventsHandled;
      progressUp = progressUp ||
                   qobject_cast<QProgressDialog*>(QApplication::activeModalWidget()) != nullptr;
    };
    QVERIFY(QTest::qWaitFor([&] {
      notice();
      return handledWhileUnderWay > 1 && progressUp;
    }));
    gate.Open();
    while (view->StudyUnderWay()) {
      QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
      notice();
    }
    QVERIFY2(handledWhileUnderWay > 1, qPrintable(QString::number(handledWhileUnderWay)));
    QVERIFY(progressUp);
    QVERIFY(QApplication::activeModalWidget() == nullptr);
    QVERIFY(Named<QPushButton>(*view, "recomputeButton")->isEnabled());
    RunInputs inputs = DefaultInputs();
    inputs.N = 100000;
    const ConvergenceStudy alone = RunConvergenceStudy(inputs);
    QCOMPARE(view->Study()->inputs.N, 100000);
    QCOMPARE(view->Study()->levels.size(), alone.levels.size());
    // Every digit, as the tooltips give them.
    const auto digits = [&](std::size_t l, int c) {
      return Named<CopyableTableView>(*view, "table")
          ->model()
          ->index(int(l), c)
          .data(Qt::ToolTipRole)
          .toString();
    };
    for (std::size_t l = 0; l < alone.levels.size(); ++l) {
      QCOMPARE(digits(l, 2), Number(alone.levels[l].Of(kExplicitMethod).estimate));
      QCOMPARE(digits(l, 6), Number(alone.levels[l].Of(kImplicitMethod).trueError));
    }
    QCOMPARE(ConvergenceCsv(*view->Study()), ConvergenceCsv(alone));
  }

  // A run while a study is under way: the study of the new run takes its
  // place, and the view shows that one.
  void aNewRunReplacesTheStudyUnderWay() {
    Run("100000");
    ConvergenceView::StudyGate gate;  // each study waits before its first level
    QVERIFY(PressKey(2));
    ConvergenceView* view = Opened<ConvergenceView>();
    QVERIFY(view->StudyUnderWay());
    Run("200");
    // The view has the new run, whose study has taken the first one's place.
    QTRY_COMPARE(Named<QLineEdit>(*view, "firstStepCount")->text(), QString("200"));
    QVERIFY(view->StudyUnderWay());
    gate.Open();
    QVERIFY(StudyEnds());
    QVERIFY(view->Study() != nullptr);
    QCOMPARE(view->Study()->inputs.N, 200);
    QVERIFY(!view->Study()->cancelled);
    QCOMPARE(Named<CopyableTableView>(*view, "table")->model()->rowCount(), 8);
    QCOMPARE(Named<QLineEdit>(*view, "firstStepCount")->text(), QString("200"));
    QVERIFY(QApplication::overrideCursor() == nullptr);
  }

  // Closing the view lets the study go on; closing and deleting the main
  // window while it runs ends it, waits for its marches and leaves no wait
  // cursor behind.
  void closingWhileTheStudyRuns() {
    Run("100000");
    std::optional<ConvergenceView::StudyGate> gate;
    gate.emplace();  // the study waits for the test
    QVERIFY(PressKey(2));
    ConvergenceView* view = Opened<ConvergenceView>();
    QVERIFY(view->StudyUnderWay());
    view->close();
    QVERIFY(view->StudyUnderWay());
    gate->Open();
    QVERIFY(StudyEnds());
    QCOMPARE(Named<CopyableTableView>(*view, "table")->model()->rowCount(), 4);

    Run("200000");
    gate.emplace();  // the study waits until deleting the window cancels it
    QVERIFY(PressKey(2));
    QVERIFY(Opened<ConvergenceView>()->StudyUnderWay());
    QVERIFY(QApplication::overrideCursor() != nullptr);
    form->close();
    form.reset();
    QVERIFY(QApplication::overrideCursor() == nullptr);
  }

  void studyFromOneHundredThousandStepsInTheWindow() {
    Run("100000");
    QElapsedTimer clock;
    clock.start();
    QVERIFY(PressKey(2));
    QVERIFY(StudyEnds());
    qInfo("convergence study from N0 = 100000 in the window: %lld ms", clock.elapsed());
    QCOMPARE(Named<CopyableTableView>(*Opened<ConvergenceView>(), "table")->model()->rowCount(), 4);
  }

  // Through the file saving of every file: the dialog offers a name that says
  // what and which run; a file that cannot be written is reported as any
  // other, and nothing is left.
  void studyIsSavedAsCsv() {
    Run("100");
    QVERIFY(PressKey(2));
    QVERIFY(StudyEnds());
    ConvergenceView* view = Opened<ConvergenceView>();
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    const QString file = QDir(folder.path()).absoluteFilePath("study.csv");
    ModalAnswerer answerer;
    FileDialogAnswer answer(file, ChartExport::kCsvFilter);
    QTest::mouseClick(Named<QPushButton>(*view, "saveButton"), Qt::LeftButton);
    QVERIFY(answer.answered);
    QCOMPARE(answer.offered, QString("convergence-N100"));
    QFile saved(file);
    QVERIFY(saved.open(QIODevice::ReadOnly));
    QCOMPARE(saved.readAll().toStdString(), ConvergenceCsv(*view->Study()));
    QVERIFY(answerer.messages.isEmpty());

    // A folder that does not exist: the box says which file and why.
    const QString missing = QDir(folder.path()).absoluteFilePath("missing/study.csv");
    QVERIFY(!view->SaveCsvTo(missing));
    QTRY_COMPARE(answerer.messages.size(), 1);
    QCOMPARE(answerer.messages[0],
             "Не удалось сохранить «" + missing + "»: No such file or directory");
    QCOMPARE(answerer.icons[0], QMessageBox::Critical);
    QVERIFY(!QFileInfo::exists(QDir(folder.path()).absoluteFilePath("missing")));
  }

  void newtonIterationsOfOneStep() {
    Run("1", false, "3");
    QVERIFY(PressKey(3));
    const NewtonTraceView* view = Opened<NewtonTraceView>();
    const CopyableTableView* table = Named<CopyableTableView>(*view, "table");
    QCOMPARE(ModelOf(table).Headers(),
             (QStringList{"Шаг", "t конца шага", "Итерация", "Y", "Z", "Изменение",
                          "Изменение(k) /\nизменение(k − 1)²", "Остановка"}));
    QCOMPARE(table->model()->rowCount(), 4);
    RunInputs in;
    in.N = 1;
    in.toTolerance = false;
    in.K = 3;
    const NewtonTrace trace = TraceNewton(in);
    for (int k = 0; k < 4; ++k) {
      const NewtonIterate& it = trace.steps[0].iterates[k];
      QCOMPARE(Cell(table, k, 0), QString("1"));
      QCOMPARE(Cell(table, k, 1), QString("2"));
      QCOMPARE(Cell(table, k, 2), QString::number(k));
      QCOMPARE(Cell(table, k, 3), Number(it.Y));
      QCOMPARE(Cell(table, k, 4), Number(it.Z));
      QCOMPARE(Cell(table, k, 5), k == 0 ? QString() : Number(*it.change));
      QCOMPARE(Cell(table, k, 6), k < 2 ? QString() : Number(*it.quadraticRatio));
    }
    QVERIFY(Cell(table, 1, 3).startsWith("0,6153846"));
    QCOMPARE(Cell(table, 3, 7), QString("K = 3 итераций"));
    QVERIFY(!Named<QLabel>(*view, "note")->text().contains("первые"));
  }

  void newtonIterationsOfTheFirstTwentySteps() {
    Run("100");
    QVERIFY(PressKey(3));
    const NewtonTraceView* view = Opened<NewtonTraceView>();
    const CopyableTableView* table = Named<CopyableTableView>(*view, "table");
    QCOMPARE(table->model()->rowCount(), 40);  // each step: its start and one iteration
    QCOMPARE(Cell(table, 39, 0), QString("20"));
    QCOMPARE(Cell(table, 1, 7), QString("изменение ≤ Eps = 0,01"));
    QCOMPARE(Cell(table, 0, 7), QString());
    QVERIFY2(Named<QLabel>(*view, "note")->text().contains("Показаны первые 20 шагов из 100"),
             qPrintable(Named<QLabel>(*view, "note")->text()));

    Run("20", true, "50", "1e-300");
    QTRY_VERIFY(Opened<NewtonTraceView>()->InputsText().contains("1E-300"));
    bool limit = false;
    for (int r = 0; r < table->model()->rowCount(); ++r)
      limit = limit || Cell(table, r, 7) == "предел 100 итераций, изменение > Eps = 1E-300";
    QVERIFY(limit);
  }

  // The change chart keeps its axes' labels whole, none cut to an ellipsis
  // for want of room: empty before a row is chosen, and for a step whose
  // changes span many decades (down to the rounding of the iterates).
  void newtonChartShowsWholeAxisLabels_data() {
    QTest::addColumn<QString>("n");
    QTest::addColumn<QString>("eps");
    QTest::addColumn<bool>("rowChosen");
    QTest::addColumn<int>("height");  // of the window; 0 as it opens
    QTest::newRow("no row chosen") << QString("50") << QString("0,01") << false << 0;
    QTest::newRow("no row chosen, a low window")
        << QString("50") << QString("0,01") << false << 560;
    QTest::newRow("N1_Eps1E-15_ten_decades") << QString("1") << QString("1E-15") << true << 0;
    QTest::newRow("N1_Eps1E-15_ten_decades, a low window")
        << QString("1") << QString("1E-15") << true << 560;
    QTest::newRow("N1000_Eps1E-300_fourteen_decades")
        << QString("1000") << QString("1E-300") << true << 0;
  }
  void newtonChartShowsWholeAxisLabels() {
    QFETCH(QString, n);
    QFETCH(QString, eps);
    QFETCH(bool, rowChosen);
    QFETCH(int, height);
    Run(n, true, "50", eps);
    QVERIFY(PressKey(3));
    NewtonTraceView* view = Opened<NewtonTraceView>();
    QVERIFY(QTest::qWaitForWindowExposed(view));
    if (height > 0) view->resize(view->width(), height);
    if (rowChosen) {
      CopyableTableView* table = Named<CopyableTableView>(*view, "table");
      const QRect cell = table->visualRect(table->model()->index(1, 0));
      QTest::mouseClick(table->viewport(), Qt::LeftButton, {}, cell.center());
    } else {
      Named<CopyableTableView>(*view, "table")
          ->clearSelection();  // the first row, selected as the view opens
    }
    QCOMPARE(NewtonChartOf(*view).Points().isEmpty(), !rowChosen);
    QCoreApplication::processEvents();
    int labels = 0;
    for (const QGraphicsItem* item : Named<QChartView>(*view, "chart")->scene()->items()) {
      const auto* text = dynamic_cast<const QGraphicsTextItem*>(item);
      if (text == nullptr || !text->isVisible()) continue;
      const QString shown = text->toPlainText();
      QVERIFY2(!shown.contains("...") && !shown.contains(QString::fromUtf8("…")),
               qPrintable(shown));
      ++labels;
    }
    QVERIFY(labels > 4);  // the axes' labels and titles were seen
  }

  // The chart below the table follows the selected row's step: its nonzero
  // changes against the iteration on a logarithmic axis; with no row
  // selected, or a step without a nonzero change, it is empty and says why.
  void newtonChartFollowsTheSelectedStep() {
    Run("5", true, "50", "1E-15");
    QVERIFY(PressKey(3));
    NewtonTraceView* view = Opened<NewtonTraceView>();
    CopyableTableView* table = Named<CopyableTableView>(*view, "table");
    const NewtonChangeChart* chart = &NewtonChartOf(*view);
    QVERIFY(Named<QChartView>(*view, "chart")->isVisible());
    QCOMPARE(Named<QChartView>(*view, "chart")->chart(), chart);
    QVERIFY(qobject_cast<QLogValueAxis*>(chart->axes(Qt::Vertical).first()) != nullptr);

    const NewtonTrace trace = TraceNewton(FixedOrTolerance(5, true, 50, 1e-15));
    const auto pointsOf = [](const NewtonTraceStep& step) {
      QList<QPointF> points;
      for (const NewtonIterate& it : step.iterates)
        if (it.change && *it.change > 0) points.append({double(it.iteration), *it.change});
      return points;
    };
    // The view opens with its first row selected, and the chart shows its step.
    QCOMPARE(chart->Points(), pointsOf(trace.steps[0]));
    QCOMPARE(chart->title(), QString("Шаг 1: изменение по итерациям"));
    const auto click = [table](int row, int column, Qt::KeyboardModifiers keys = {}) {
      const QRect cell = table->visualRect(table->model()->index(row, column));
      QTest::mouseClick(table->viewport(), Qt::LeftButton, keys, cell.center());
    };
    struct Selection {
      int row, column, step;  // the step shown, 0 for none
    };
    // Rows 0-4 are step 1's iterates, 5-9 step 2's, ...
    const Selection selections[] = {{0, 0, 1}, {3, 5, 1}, {7, 2, 2}, {14, 6, 3}, {24, 1, 5}};
    for (const Selection& s : selections) {
      click(s.row, s.column);
      QCOMPARE(Cell(table, s.row, 0), QString::number(s.step));
      const QList<QPointF> expected = pointsOf(trace.steps[std::size_t(s.step - 1)]);
      QVERIFY(expected.size() >= 3);
      QCOMPARE(chart->Points(), expected);
      QCOMPARE(chart->title(), QString("Шаг %1: изменение по итерациям").arg(s.step));
      // Every point inside the axes' ranges.
      const auto* axisY = qobject_cast<QLogValueAxis*>(chart->axes(Qt::Vertical).first());
      const auto* axisX = qobject_cast<QValueAxis*>(chart->axes(Qt::Horizontal).first());
      for (const QPointF& p : expected) {
        QVERIFY(axisY->min() < p.y() && p.y() < axisY->max());
        QVERIFY(axisX->min() < p.x() && p.x() < axisX->max());
      }
    }
    // The arrow keys move the selection and the chart with it.
    click(9, 0);
    QTest::keyClick(table, Qt::Key_Down);
    QCOMPARE(table->currentIndex().row(), 10);
    QCOMPARE(chart->Points(), pointsOf(trace.steps[2]));
    // Ctrl+click takes the row out of the selection: none left, none shown.
    click(10, 0, Qt::ControlModifier);
    QVERIFY(!table->selectionModel()->hasSelection());
    QVERIFY(chart->Points().isEmpty());
    QVERIFY(chart->title().startsWith("Выберите строку"));

    // A new run selects its first row, and the chart shows its step.
    click(7, 0);
    QCOMPARE(chart->Points(), pointsOf(trace.steps[1]));
    Run("3", true, "50", "1E-15");
    QTRY_VERIFY(view->InputsText().contains("N = 3"));
    QCOMPARE(table->currentIndex().row(), 0);
    QCOMPARE(chart->Points(), pointsOf(TraceNewton(FixedOrTolerance(3, true, 50, 1e-15)).steps[0]));
    QCOMPARE(chart->title(), QString("Шаг 1: изменение по итерациям"));

    // An Eps above the starting change: no iteration, nothing to draw.
    Run("3", true, "50", "20000");
    QTRY_VERIFY(view->InputsText().contains("20000"));
    QCOMPARE(table->model()->rowCount(), 3);
    click(1, 0);
    QVERIFY(chart->Points().isEmpty());
    QCOMPARE(chart->title(), QString("Шаг 2: ни одного ненулевого изменения, показывать нечего"));
    // Nor after a fixed point: N = 1 with a fixed K lists zeros past iteration 5.
    Run("1", false, "12");
    QTRY_VERIFY(view->InputsText().contains("K = 12"));
    click(11, 0);
    QCOMPARE(chart->Points().size(), 4);
    QCOMPARE(chart->Points().last().x(), 4.0);
  }

  // When every step stopped after one iteration, a line above the table says
  // so and what shows more; otherwise there is no such line.
  void newtonNoteOnStepsOfOneIteration_data() {
    QTest::addColumn<QString>("n");
    QTest::addColumn<bool>("toTolerance");
    QTest::addColumn<QString>("k");
    QTest::addColumn<QString>("eps");
    QTest::addColumn<QString>("note");
    const QString tolerance =
        "Каждый шаг закончился после одной итерации: уменьшите Eps "
        "(например, 1E-15) или N, чтобы увидеть квадратичную сходимость.";
    QTest::newRow("N100_tolerance") << "100" << true << "50"
                                    << "0,01" << tolerance;
    QTest::newRow("N1_Eps1E-15") << "1" << true << "50"
                                 << "1E-15" << QString();
    QTest::newRow("N20_tolerance") << "20" << true << "50"
                                   << "0,01" << QString();
    QTest::newRow("N10_fixed_K1")
        << "10" << false << "1"
        << "0,01"
        << "Каждый шаг закончился после одной итерации (K = 1): увеличьте K, чтобы увидеть "
           "квадратичную сходимость.";
    QTest::newRow("N10_fixed_K3") << "10" << false << "3"
                                  << "0,01" << QString();
  }

  void newtonNoteOnStepsOfOneIteration() {
    QFETCH(QString, n);
    QFETCH(bool, toTolerance);
    QFETCH(QString, k);
    QFETCH(QString, eps);
    QFETCH(QString, note);
    // The line follows each run while the view stays open: the opposite
    // case first, then the case itself.
    Run(note.isEmpty() ? "100" : "1", true, "50", note.isEmpty() ? "0,01" : "1E-15");
    QVERIFY(PressKey(3));
    const NewtonTraceView* view = Opened<NewtonTraceView>();
    QCOMPARE(Named<QLabel>(*view, "oneIterationNote")->isVisible(), note.isEmpty());
    Run(n, toTolerance, k, eps);
    QTRY_VERIFY(view->InputsText().contains("N = " + n + ",") &&
                view->InputsText().contains(toTolerance ? "Eps = " + eps : "K = " + k));
    QCOMPARE(Named<QLabel>(*view, "oneIterationNote")->isVisible(), !note.isEmpty());
    if (!note.isEmpty()) {
      QCOMPARE(Named<QLabel>(*view, "oneIterationNote")->text(), note);
    }
  }
};

QObject* NewViewsTest() { return new ViewsTest; }

#include "ViewsTest.moc"
