// Zooming and moving about the chart with the mouse and the keys.

#include <QtTest/QtTest>
#include <algorithm>
#include <cmath>

#include "WindowTestSupport.h"
#include "WindowTests.h"
#include "window/chart/ChartExplorer.h"

class ChartExplorerTest : public QObject {
  Q_OBJECT

 private:
  std::unique_ptr<TForm1> form;
  AxisRanges automatic{};

  QWidget* Viewport() const { return form->Chart1->viewport(); }

  void DragRubberBand(QPoint from, QPoint to) {
    QTest::mousePress(Viewport(), Qt::LeftButton, Qt::NoModifier, from);
    QTest::mouseMove(Viewport(), (from + to) / 2);
    QTest::mouseMove(Viewport(), to);
    QTest::mouseRelease(Viewport(), Qt::LeftButton, Qt::NoModifier, to);
  }

  void ZoomIn() {
    DragRubberBand(PlotPoint(*form, 0.25, 0.25), PlotPoint(*form, 0.75, 0.75));
    QVERIFY(Ranges(*form).Width() < automatic.Width() * 0.75);
  }

  // Each value is within `pixels` pixels' worth of the plot area of its
  // expected value.
  void CompareWithin(const AxisRanges& actual, const AxisRanges& expected, double pixels) {
    const QRectF area = form->Chart1->chart()->plotArea();
    const double dx = pixels * expected.Width() / area.width();
    const double dy = pixels * expected.Height() / area.height();
    QVERIFY2(
        std::abs(actual.minX - expected.minX) <= dx && std::abs(actual.maxX - expected.maxX) <= dx,
        qPrintable(QString("x %1..%2, not %3..%4")
                       .arg(actual.minX, 0, 'g', 10)
                       .arg(actual.maxX, 0, 'g', 10)
                       .arg(expected.minX, 0, 'g', 10)
                       .arg(expected.maxX, 0, 'g', 10)));
    QVERIFY2(
        std::abs(actual.minY - expected.minY) <= dy && std::abs(actual.maxY - expected.maxY) <= dy,
        qPrintable(QString("y %1..%2, not %3..%4")
                       .arg(actual.minY, 0, 'g', 10)
                       .arg(actual.maxY, 0, 'g', 10)
                       .arg(expected.minY, 0, 'g', 10)
                       .arg(expected.maxY, 0, 'g', 10)));
  }

  // Zooms in, then returns by a double click; zooms in, then returns by
  // "Исходный масштаб": each time to the automatic range, exactly.
  void ReturnByDoubleClickAndMenu() {
    ZoomIn();
    QTest::mouseDClick(Viewport(), Qt::LeftButton, Qt::NoModifier, PlotPoint(*form, 0.5, 0.5));
    QVERIFY(Ranges(*form) == automatic);
    ZoomIn();
    MenuAction(*form, "Исходный масштаб")->trigger();
    QVERIFY(Ranges(*form) == automatic);
  }

 private slots:
  void init() {
    form = ShownForm();
    RunWithSteps(*form, "100");
    automatic = Ranges(*form);
  }
  void cleanup() { form.reset(); }

  // The rectangle dragged becomes the plot area: its corners' values are the
  // axes' new ends (to a pixel).
  void rubberBandZoomsIntoTheRectangle() {
    const QPoint from = PlotPoint(*form, 0.2, 0.3), to = PlotPoint(*form, 0.6, 0.8);
    const QPointF topLeft = ValueAt(*form, from), bottomRight = ValueAt(*form, to);
    DragRubberBand(from, to);
    CompareWithin(Ranges(*form), {topLeft.x(), bottomRight.x(), bottomRight.y(), topLeft.y()}, 1.5);
  }

  // Double click, "Исходный масштаб" and 0 on the focused chart each return
  // to the range of the run, exactly.
  void everyResetReturnsToTheRunsRange() {
    ReturnByDoubleClickAndMenu();
    if (QTest::currentTestFailed()) return;

    ZoomIn();
    form->Chart1->setFocus();
    QTest::keyClick(form->Chart1, Qt::Key_0);
    QVERIFY(Ranges(*form) == automatic);
  }

  // Every curve counts in the automatic range: shown alone, it spans the
  // axes, t from end to end and its values to within a tick interval of each
  // end (nice numbers), after its run and after each way back to the range.
  void eachCurveAloneSpansTheAutomaticRange() {
    for (int shown = 0; shown < 6; ++shown) {
      ShowOnlyCurve(*form, shown);
      RunWithSteps(*form, "100");
      for (int s = 0; s < 6; ++s)
        QCOMPARE(AllSeries(*form)[s]->points().size(), s == shown ? 101 : 0);
      const QList<QPointF> points = AllSeries(*form)[shown]->points();
      const auto [lowest, highest] = std::minmax_element(
          points.begin(), points.end(), [](QPointF a, QPointF b) { return a.y() < b.y(); });
      automatic = Ranges(*form);
      QCOMPARE(automatic.minX, 1.0);
      QCOMPARE(automatic.maxX, 2.0);
      const auto* axisY =
          qobject_cast<QValueAxis*>(form->Chart1->chart()->axes(Qt::Vertical).first());
      const double tick = automatic.Height() / (axisY->tickCount() - 1);
      QVERIFY2(automatic.minY <= lowest->y() && lowest->y() - automatic.minY < tick,
               qPrintable(QString("curve %1 from %2, axis from %3 by %4")
                              .arg(shown + 1)
                              .arg(lowest->y())
                              .arg(automatic.minY)
                              .arg(tick)));
      QVERIFY2(automatic.maxY >= highest->y() && automatic.maxY - highest->y() < tick,
               qPrintable(QString("curve %1 to %2, axis to %3 by %4")
                              .arg(shown + 1)
                              .arg(highest->y())
                              .arg(automatic.maxY)
                              .arg(tick)));

      ReturnByDoubleClickAndMenu();
      if (QTest::currentTestFailed()) return;
    }
  }

  void aNewRunReturnsToTheAutomaticRange() {
    ZoomIn();
    RunWithSteps(*form, "100");
    QVERIFY(Ranges(*form) == automatic);
  }

  // One notch in shrinks both ranges to kZoomStep of theirs, the value under
  // the cursor staying under it; a notch out undoes it.
  void wheelZoomsAboutTheCursor() {
    const QPoint cursor = PlotPoint(*form, 0.3, 0.6);
    const QPointF under = ValueAt(*form, cursor);
    TurnWheel(Viewport(), cursor, 1);
    const AxisRanges in = Ranges(*form);
    QVERIFY(std::abs(in.Width() / automatic.Width() - ChartExplorer::kZoomStep) < 1e-3);
    QVERIFY(std::abs(in.Height() / automatic.Height() - ChartExplorer::kZoomStep) < 1e-3);
    // At the same place in the plot area (which the axes' labels may move).
    QVERIFY(std::abs((under.x() - in.minX) / in.Width() -
                     (under.x() - automatic.minX) / automatic.Width()) < 1e-9);
    QVERIFY(std::abs((under.y() - in.minY) / in.Height() -
                     (under.y() - automatic.minY) / automatic.Height()) < 1e-9);
    TurnWheel(Viewport(), cursor, -1);
    QVERIFY(std::abs(Ranges(*form).Width() / automatic.Width() - 1) < 1e-9);
    QVERIFY(std::abs(Ranges(*form).Height() / automatic.Height() - 1) < 1e-9);
  }

  // The chart follows the pointer: dragging to the right by d pixels shows
  // d pixels' worth further left, dragging down shows what lies above.
  void middleOrShiftDragPans_data() {
    QTest::addColumn<int>("button");
    QTest::addColumn<int>("modifiers");
    QTest::newRow("middle") << int(Qt::MiddleButton) << int(Qt::NoModifier);
    QTest::newRow("shift left") << int(Qt::LeftButton) << int(Qt::ShiftModifier);
  }

  void middleOrShiftDragPans() {
    QFETCH(int, button);
    QFETCH(int, modifiers);
    const QRectF area = form->Chart1->chart()->plotArea();
    const QPoint from = PlotPoint(*form, 0.5, 0.5), to = from + QPoint(60, 40);
    QTest::mousePress(Viewport(), Qt::MouseButton(button), Qt::KeyboardModifiers(modifiers), from);
    QTest::mouseMove(Viewport(), from + QPoint(30, 20));
    QTest::mouseMove(Viewport(), to);
    QTest::mouseRelease(Viewport(), Qt::MouseButton(button), Qt::KeyboardModifiers(modifiers), to);
    const double dx = 60 * automatic.Width() / area.width();
    const double dy = 40 * automatic.Height() / area.height();
    CompareWithin(
        Ranges(*form),
        {automatic.minX - dx, automatic.maxX - dx, automatic.minY + dy, automatic.maxY + dy}, 0.5);
  }

  // A right click opens the menu and leaves the range alone (the view alone
  // would zoom out).
  void rightClickKeepsTheZoom() {
    ZoomIn();
    const AxisRanges zoomed = Ranges(*form);
    QTest::mouseClick(Viewport(), Qt::RightButton, Qt::NoModifier, PlotPoint(*form, 0.5, 0.5));
    QVERIFY(Ranges(*form) == zoomed);
    Named<QMenu>(*form, "chartMenu")->hide();
  }

  void keysZoomAndPanTheFocusedChart() {
    form->Chart1->setFocus();
    QTest::keyClick(form->Chart1, Qt::Key_Plus);
    QVERIFY(std::abs(Ranges(*form).Width() / automatic.Width() - ChartExplorer::kZoomStep) < 1e-3);
    QTest::keyClick(form->Chart1, Qt::Key_Minus);
    CompareWithin(Ranges(*form), automatic, 0.5);

    QTest::keyClick(form->Chart1, Qt::Key_Right);
    QTest::keyClick(form->Chart1, Qt::Key_Up);
    const double dx = ChartExplorer::kPanStep * automatic.Width();
    const double dy = ChartExplorer::kPanStep * automatic.Height();
    CompareWithin(
        Ranges(*form),
        {automatic.minX + dx, automatic.maxX + dx, automatic.minY + dy, automatic.maxY + dy}, 0.5);
    QTest::keyClick(form->Chart1, Qt::Key_Left);
    QTest::keyClick(form->Chart1, Qt::Key_Down);
    CompareWithin(Ranges(*form), automatic, 0.5);
  }

  // The keys belong to the field that has the focus, and only the focused
  // chart shows the frame.
  void keysElsewhereLeaveTheChartAlone() {
    QWidget* frame = Named<QWidget>(*form, "focusFrame");
    form->Chart1->setFocus();
    QTRY_VERIFY(frame->isVisible());
    QCOMPARE(frame->geometry(), form->Chart1->rect());
    form->Edit1->setFocus();
    QTRY_VERIFY(!frame->isVisible());
    form->Edit1->clear();
    QTest::keyClicks(form->Edit1, "+0");
    QCOMPARE(form->Edit1->text(), QString("+0"));
    QVERIFY(Ranges(*form) == automatic);
  }
};

QObject* NewChartExplorerTest() { return new ChartExplorerTest; }

#include "ChartExplorerTest.moc"
