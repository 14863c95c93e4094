// The window on the screen it starts on, and the column of controls at every
// size: run on the screen the test process has (a desktop one, and in the
// entries on_1366x768_at_125_percent and on_800x600 a laptop's at 125 % and the
// plain offscreen one), and on screens at the ends of the fit
// (WindowTestEntries.cmake): on_1035x723_frameless_just_fitting and
// on_1034x722_frameless_a_pixel_short without window frames,
// on_971x629_a_pixel_smaller and on_1030x692_a_pixel_short with them.

#include <QScreen>
#include <QScrollBar>
#include <QtTest/QtTest>
#include <algorithm>
#include <map>

#include "WindowTestSupport.h"
#include "WindowTests.h"
#include "window/common/WindowFit.h"

namespace {

constexpr QPoint kDesignedPlace(63, 93);
constexpr QSize kDesignedSize(964, 596);  // 972 x 630 with the frame
constexpr QSize kDesignedChart(729, 577);

}  // namespace

class WindowFitTest : public QObject {
  Q_OBJECT

 private:
  std::unique_ptr<TForm1> form;

  QScrollBar& Scroll() const { return *Named<QScrollBar>(*form, "columnScrollBar"); }

  QList<QWidget*> Column() const {
    QList<QWidget*> controls;
    for (QWidget* child : form->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly))
      if (child != form->Chart1 && child != &Scroll() && !child->isWindow()) controls << child;
    return controls;
  }

  // Where each control of the column would stand with the column unscrolled.
  std::map<QWidget*, QRect> Unscrolled() const {
    std::map<QWidget*, QRect> places;
    for (QWidget* control : Column())
      places[control] = control->geometry().translated(0, Scroll().value());
    return places;
  }

  QRect ClientArea() const {
    return QRect(0, 0, form->width() - (Scroll().isVisible() ? Scroll().width() : 0),
                 form->height());
  }

 private slots:
  void init() {
    form = ShownForm();
    RunWithSteps(*form, "4");  // the error captions at their widest
  }
  void cleanup() { form.reset(); }

  // The designed place and size where they lie within the available area
  // with the frame the window system gives the window; otherwise within it,
  // smaller only as far as the area is, moved only as far as it must be,
  // with the chart giving up the room. The window is placed once more when
  // the window system tells its frame, which may differ from the one assumed
  // before (offscreen windows have one of 2 pixels, or none on the screens
  // without windowFrameMargins).
  void startsWithinTheScreensAvailableArea() {
    // As the program starts it: no window of the program shown before, whose
    // frame it would take for its own.
    form.reset();
    form = std::make_unique<TForm1>();
    form->show();
    QVERIFY(QTest::qWaitForWindowExposed(form.get()));
    if (qEnvironmentVariableIsSet("QT_SCALE_FACTOR"))
      QCOMPARE(form->devicePixelRatioF(), qEnvironmentVariable("QT_SCALE_FACTOR").toDouble());
    const QRect available = form->screen()->availableGeometry();
    const QMargins frame = FrameOf(*form);
    const QRect designed(kDesignedPlace, kDesignedSize.grownBy(frame));
    QSize size = kDesignedSize;
    QPoint place = kDesignedPlace;
    if (!available.contains(designed)) {
      size = kDesignedSize.boundedTo(available.size().shrunkBy(frame));
      const QSize outer = size.grownBy(frame);
      const auto leastMove = [](int designed, int near, int room, int extent) {
        return std::max(near, std::min(designed, near + room - extent));
      };
      place = {leastMove(kDesignedPlace.x(), available.x(), available.width(), outer.width()),
               leastMove(kDesignedPlace.y(), available.y(), available.height(), outer.height())};
    }
    QTRY_COMPARE(form->size(), size);
    QTRY_COMPARE(form->pos(), place);
    qInfo("available %d x %d at %d, %d; frame %d, %d, %d, %d; window %d x %d at %d, %d",
          available.width(), available.height(), available.x(), available.y(), frame.left(),
          frame.top(), frame.right(), frame.bottom(), form->width(), form->height(), form->x(),
          form->y());
    // move() places the frame's corner: the outer rectangle starts at pos().
    QVERIFY(available.contains(OuterRect(*form)));
    QCOMPARE(Scroll().isVisible(), size.height() < kDesignedSize.height());
    QCOMPARE(form->Chart1->size(),
             kDesignedChart - (kDesignedSize - form->size()));  // the chart shrank alone
    QCOMPARE(form->Button1->size(), QSize(105, 33));
  }

  // The outer rectangle moved onto an available area and, where larger,
  // shrunk to it: at both ends of each of its ranges, the area just large
  // enough and a pixel short, on either side, with or without an offset
  // (a taskbar at the left or the top).
  void aRectangleIsFittedIntoTheAvailableArea_data() {
    QTest::addColumn<QRect>("available");
    QTest::addColumn<QRect>("fitted");
    const QRect designed(kDesignedPlace, QSize(972, 630));  // 63, 93 to 1034, 722
    QTest::newRow("just inside") << QRect(0, 0, 1035, 723) << designed;
    QTest::newRow("a pixel short at the right")
        << QRect(0, 0, 1034, 723) << designed.translated(-1, 0);
    QTest::newRow("a pixel short at the bottom")
        << QRect(0, 0, 1035, 722) << designed.translated(0, -1);
    QTest::newRow("a pixel short at the left")
        << QRect(64, 0, 1000, 723) << QRect(64, 93, 972, 630);
    QTest::newRow("a pixel short at the top") << QRect(0, 94, 1035, 700) << QRect(63, 94, 972, 630);
    QTest::newRow("as large as the window") << QRect(0, 0, 972, 630) << QRect(0, 0, 972, 630);
    QTest::newRow("a pixel narrower") << QRect(0, 0, 971, 630) << QRect(0, 0, 971, 630);
    QTest::newRow("a pixel lower") << QRect(0, 0, 972, 629) << QRect(0, 0, 972, 629);
    QTest::newRow("a pixel smaller, with a taskbar at the left")
        << QRect(48, 0, 971, 629) << QRect(48, 0, 971, 629);
    QTest::newRow("far larger") << QRect(0, 0, 1920, 1080) << designed;
    QTest::newRow("far smaller") << QRect(0, 0, 800, 600) << QRect(0, 0, 800, 600);
  }
  void aRectangleIsFittedIntoTheAvailableArea() {
    QFETCH(QRect, available);
    QFETCH(QRect, fitted);
    const QRect designed(kDesignedPlace, QSize(972, 630));
    QCOMPARE(FittedInto(designed, available), fitted);
    QVERIFY(available.contains(fitted));
  }

  // Every control can be brought into the client area, whole; the column
  // keeps its order and its controls' sizes, and its designed spacing in a
  // window of the designed height. It scrolls as one.
  void everyControlScrollsIntoTheClientArea_data() {
    QTest::addColumn<QSize>("size");
    QTest::newRow("as started") << QSize();
    QTest::newRow("700 x 450") << QSize(700, 450);
    QTest::newRow("700 x 300") << QSize(700, 300);
    QTest::newRow("minimum") << QSize(1, 1);
  }

  void everyControlScrollsIntoTheClientArea() {
    QFETCH(QSize, size);
    const std::map<QWidget*, QRect> atStart = Unscrolled();
    const int widthBefore = form->width();
    if (size.isValid()) form->resize(size.expandedTo(form->minimumSize()));
    QTRY_COMPARE(form->Chart1->height(), form->height() - 19);
    const int dx = form->width() - widthBefore;
    QVERIFY(QRect(QPoint(0, 0), form->size()).contains(form->Chart1->geometry()));
    const bool scrolls = form->height() < PartOf<WindowFit>(*form).ColumnHeight();
    QCOMPARE(Scroll().isVisible(), scrolls);
    QVERIFY(PartOf<WindowFit>(*form).ColumnHeight() < kDesignedSize.height());
    const std::map<QWidget*, QRect> before = Unscrolled();
    for (QWidget* control : Column()) {
      QCOMPARE(before.at(control).size(), atStart.at(control).size());
      QCOMPARE(before.at(control).x(), atStart.at(control).x() + dx);
      if (form->height() >= kDesignedSize.height())
        QCOMPARE(before.at(control), atStart.at(control).translated(dx, 0));
      for (QWidget* other : Column())
        if (atStart.at(control).bottom() < atStart.at(other).top())
          QVERIFY(before.at(control).bottom() < before.at(other).top());
    }
    for (QWidget* control : Column()) {
      const QRect unscrolled = before.at(control);
      Scroll().setValue(std::max(0, unscrolled.top() - 8));
      QCOMPARE(control->geometry(), unscrolled.translated(0, -Scroll().value()));
      QVERIFY2(ClientArea().contains(control->geometry()),
               qPrintable(QString("%1 %2 at %3, %4 outside %5 x %6")
                              .arg(control->metaObject()->className(), control->objectName())
                              .arg(control->x())
                              .arg(control->y())
                              .arg(ClientArea().width())
                              .arg(ClientArea().height())));
    }
  }

  void wheelOverTheColumnScrollsIt() {
    form->resize(700, 300);
    QTRY_VERIFY(Scroll().isVisible());
    Scroll().setValue(0);
    const int top = form->Label7->y();
    TurnWheel(form->Label7, QPoint(5, 5), -1);
    QVERIFY(Scroll().value() > 0);
    QCOMPARE(form->Label7->y(), top - Scroll().value());
    TurnWheel(form.get(), QPoint(form->width() - 30, 5), 3);  // between the controls
    QCOMPARE(Scroll().value(), 0);
  }

  // Tab or a click elsewhere moving the focus to a control out of sight
  // scrolls it in.
  void theFocusedControlScrollsIntoSight() {
    form->resize(form->minimumSize());
    QTRY_VERIFY(Scroll().isVisible());
    Scroll().setValue(0);
    for (QWidget* control :
         {static_cast<QWidget*>(form->Button2), static_cast<QWidget*>(form->Edit1),
          static_cast<QWidget*>(form->CheckBox7)}) {
      control->setFocus(Qt::TabFocusReason);
      QTRY_COMPARE(QApplication::focusWidget(), control);
      QVERIFY2(ClientArea().contains(control->geometry()), control->metaObject()->className());
    }
  }
};

QObject* NewWindowFitTest() { return new WindowFitTest; }

#include "WindowFitTest.moc"
