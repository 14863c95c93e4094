// The views and the values table as windows of their own on the screen the
// test process has: a desktop one, and in the entries on_1366x768_at_125_percent
// and on_1024x600 a laptop's at 125 % and a small netbook's. Each opens from its
// key after a run, as a person opens it.

#include <QAbstractButton>
#include <QGraphicsTextItem>
#include <QHeaderView>
#include <QPointer>
#include <QScreen>
#include <QScrollBar>
#include <QSettings>
#include <QTableView>
#include <QWindow>
#include <QtTest/QtTest>
#include <algorithm>

#include "WindowTestSupport.h"
#include "WindowTests.h"
#include "window/common/WindowFit.h"
#include "window/look/PresentationMode.h"
#include "window/views/ConvergenceView.h"
#include "window/views/CopyableTableView.h"

namespace {

// What a shown window covers, as the window system tells it.
QRect Outer(const QWidget& window) { return window.frameGeometry(); }

QString Describe(const QRect& r) {
  return QString("%1 x %2 at %3, %4").arg(r.width()).arg(r.height()).arg(r.x()).arg(r.y());
}

// The size a window of this kind asks for before it is placed: that of one
// made anew and never shown.
QSize PreferredSize(const TForm1& form, std::size_t w) {
  const LastRun& last = PartOf<LastRun>(form);
  std::unique_ptr<QWidget> fresh;
  switch (w) {
    case 0:
      fresh = std::make_unique<ResultsView>(last, form);
      break;
    case 1:
      fresh = std::make_unique<ErrorChartView>(last, form);
      break;
    case 2:
      fresh = std::make_unique<ConvergenceView>(last, form);
      break;
    case 3:
      fresh = std::make_unique<NewtonTraceView>(last, form);
      break;
    default:
      fresh = std::make_unique<ValuesTableWindow>(form, last);
  }
  return fresh->size();
}

}  // namespace

class ViewWindowsTest : public QObject {
  Q_OBJECT

 private:
  std::unique_ptr<TForm1> form;

  QRect Available() const { return form->screen()->availableGeometry(); }

  ViewWindow* Open(std::size_t w) { return OpenByKey(*form, w); }

 private slots:
  void init() {
    QSettings().clear();  // nothing remembered from an earlier function
    form = ShownForm();
    RunWithSteps(*form, "100");
  }

  void cleanup() { form.reset(); }

  // No parent and no transient parent: the window system keeps the window
  // neither above nor below the main one, which comes forward when clicked.
  void eachIsATopLevelWindowOfItsOwn_data() { AddOwnWindowRows(); }
  void eachIsATopLevelWindowOfItsOwn() {
    QFETCH(int, window);
    ViewWindow* view = Open(window);
    QVERIFY(view != nullptr);
    QVERIFY(view->isWindow());
    QCOMPARE(view->parentWidget(), nullptr);
    QCOMPARE(view->windowHandle()->transientParent(), nullptr);
    QCOMPARE(view->windowModality(), Qt::NonModal);
    QCOMPARE(QApplication::activeWindow(), view);
    QVERIFY(Activate(*form));  // the main window clicked
    QCOMPARE(QApplication::activeWindow(), form.get());
    QVERIFY(view->isVisible());
  }

  // Closing the main window closes every view and ends the program; deleting
  // it deletes them.
  void theyCloseAndGoWithTheMainWindow() {
    std::vector<QPointer<ViewWindow>> views;
    for (std::size_t w = 0; w < kOwnWindows.size(); ++w) {
      views.emplace_back(Open(w));
      QVERIFY2(views.back() != nullptr, kOwnWindows[w].name);
    }
    QVERIFY(ProgramEndsAfter([this] { form->close(); }));
    for (const QPointer<ViewWindow>& view : views) QVERIFY(!view->isVisible());
    form.reset();
    for (const QPointer<ViewWindow>& view : views) QVERIFY(view.isNull());
  }

  // At its preferred size where that fits the screen's available area,
  // otherwise shrunk to it; never a title bar, a button or a table's last
  // column off the screen.
  void eachOpensWithinTheScreen_data() { AddOwnWindowRows(); }
  void eachOpensWithinTheScreen() {
    QFETCH(int, window);
    const QSize preferred = PreferredSize(*form, window);
    ViewWindow* view = Open(window);
    QVERIFY(view != nullptr);
    const QRect available = Available();
    qInfo("available %s; main window %s; view %s", qPrintable(Describe(available)),
          qPrintable(Describe(Outer(*form))), qPrintable(Describe(Outer(*view))));
    QVERIFY2(available.contains(Outer(*view)), qPrintable(Describe(Outer(*view))));
    // The frame the window system gives the main window, which the program
    // assumes for a window not shown yet.
    const QSize room = available.size().shrunkBy(FrameOf(*form));
    QCOMPARE(view->width(), std::min(preferred.width(), room.width()));
    QCOMPARE(view->height(), std::min(preferred.height(), room.height()));
    for (const QAbstractButton* button : view->findChildren<QAbstractButton*>()) {
      if (!button->isVisible()) continue;
      const QRect inView(button->mapTo(view, QPoint(0, 0)), button->size());
      QVERIFY2(view->rect().contains(inView), qPrintable(button->text()));
    }
    for (QTableView* table : view->findChildren<QTableView*>()) {
      if (!table->isVisible()) continue;
      QVERIFY(view->rect().contains(QRect(table->mapTo(view, QPoint(0, 0)), table->size())));
      // Where the window had the width it asked for, every column shows;
      // otherwise the table scrolls to the last one.
      const int last = table->model()->columnCount() - 1;
      const int right = table->columnViewportPosition(last) + table->columnWidth(last);
      qInfo("last column ends at %d of %d", right, table->viewport()->width());
      if (view->width() == preferred.width())
        QVERIFY2(right <= table->viewport()->width(),
                 qPrintable(QString("the last column ends at %1 of %2")
                                .arg(right)
                                .arg(table->viewport()->width())));
      table->scrollTo(table->model()->index(0, last));
      QVERIFY(table->columnViewportPosition(last) >= 0);
      QVERIFY(table->columnViewportPosition(last) + table->columnWidth(last) <=
              table->viewport()->width());
    }
  }

  // In the presentation mode the error view's legend under its chart shows
  // each label whole on each screen, none cut short to "..." for want of
  // room.
  void presentedErrorLegendCutsNoLabelShort() {
    PartOf<PresentationMode>(*form).SetOn(true);
    ViewWindow* view = Open(1);
    QVERIFY(view != nullptr);
    QChartView* chart = view->findChild<QChartView*>();
    QVERIFY(chart != nullptr);
    const auto shortened = [chart] {
      QStringList texts;
      for (const QGraphicsItem* item : chart->scene()->items())
        if (const auto* text = dynamic_cast<const QGraphicsTextItem*>(item))
          if (text->isVisible() && text->toPlainText().endsWith(QLatin1String("...")))
            texts << text->toPlainText();
      return texts;
    };
    QVERIFY(QueueRunsDry());  // the layout after the presented fonts
    QTRY_COMPARE(shortened(), QStringList());
    PartOf<PresentationMode>(*form).SetOn(false);
  }

  // The convergence table's columns fit their texts and the window, on each
  // screen, without scrolling sideways: from the run's N0, from the smallest
  // and a small one typed, and from the largest, whose N column is widest.
  void theConvergenceTableNeedsNoSidewaysScrolling() {
    auto* view = static_cast<ConvergenceView*>(Open(2));
    QVERIFY(view != nullptr);
    QTableView* table = Named<CopyableTableView>(*view, "table");
    for (const char* n0 : {"", "1", "10", "1000000"}) {
      if (*n0 != '\0') {
        Named<QLineEdit>(*view, "firstStepCount")->setText(n0);
        QTest::mouseClick(Named<QPushButton>(*view, "recomputeButton"), Qt::LeftButton);
        QTRY_VERIFY_WITH_TIMEOUT(!view->StudyUnderWay(), 60000);
        QCOMPARE(view->Study()->inputs.N, QString(n0).toInt());
      }
      QCoreApplication::processEvents();  // the layout after the table's new contents
      const int last = table->model()->columnCount() - 1;
      const int right = table->columnViewportPosition(last) + table->columnWidth(last);
      qInfo("N0 = %d: the last column ends at %d of %d", view->Study()->inputs.N, right,
            table->viewport()->width());
      QVERIFY2(right <= table->viewport()->width(), n0);
      QVERIFY(!table->horizontalScrollBar()->isVisible());
      for (int c = 0; c <= last; ++c)
        QVERIFY(table->columnWidth(c) >= table->horizontalHeader()->sectionSizeHint(c));
    }
  }

  // "Уточнение Ричардсона" adds four columns and widens the window to them
  // as far as the screen has room: on a screen wide enough none scrolls
  // sideways, on a smaller one the window takes the screen's width and the
  // table scrolls to its last column.
  void richardsonsColumnsWidenTheWindowAsTheScreenAllows() {
    auto* view = static_cast<ConvergenceView*>(Open(2));
    QVERIFY(view != nullptr);
    QTableView* table = Named<CopyableTableView>(*view, "table");
    const int narrower = Outer(*view).width();
    QTest::mouseClick(Named<QCheckBox>(*view, "richardsonBox"), Qt::LeftButton);
    QCOMPARE(table->model()->columnCount(), 12);
    QCoreApplication::processEvents();
    const QRect available = Available();
    const QRect outer = Outer(*view);
    const int columns = table->horizontalHeader()->length();
    qInfo("window %s on %s; the columns take %d of %d", qPrintable(Describe(outer)),
          qPrintable(Describe(available)), columns, table->viewport()->width());
    QVERIFY2(available.contains(outer), qPrintable(Describe(outer)));
    QVERIFY(outer.width() > narrower || outer.width() == available.width());
    if (outer.width() < available.width()) {
      QVERIFY(columns <= table->viewport()->width());
      QVERIFY(!table->horizontalScrollBar()->isVisible());
    } else {
      const int last = table->model()->columnCount() - 1;
      table->scrollTo(table->model()->index(0, last));
      QVERIFY(table->columnViewportPosition(last) >= 0);
      QVERIFY(table->columnViewportPosition(last) + table->columnWidth(last) <=
              table->viewport()->width());
    }
    for (int c = 0; c < table->model()->columnCount(); ++c)
      QVERIFY(table->columnWidth(c) >= table->horizontalHeader()->sectionSizeHint(c));
  }

  // Beside the main window where the screen has room on one side, otherwise
  // at the edge of the side with more room, covering the main window as
  // little as the screen allows; level with its top.
  void eachOpensBesideTheMainWindowWhereThereIsRoom_data() { AddOwnWindowRows(); }
  void eachOpensBesideTheMainWindowWhereThereIsRoom() {
    QFETCH(int, window);
    ViewWindow* view = Open(window);
    QVERIFY(view != nullptr);
    const QRect available = Available();
    const QRect main = Outer(*form);
    const QRect outer = Outer(*view);
    const int room = std::max(available.right() - main.right(), main.left() - available.left());
    const QRect covered = main.intersected(outer);
    qInfo("room beside %d for %d; covered %d", room, outer.width(), covered.width());
    // Placed before it showed, with the frame assumed then (the main
    // window's) rather than its own.
    const QMargins assumed = FrameOf(*form);
    const int slack = assumed.left() + assumed.right() - (outer.width() - view->width());
    const int least = std::min(main.width(), std::max(0, outer.width() - room));
    const int coveredWidth = covered.isEmpty() ? 0 : covered.width();
    QVERIFY2(least <= coveredWidth && coveredWidth <= std::max(0, least + slack),
             qPrintable(QString("%1 covered, %2 at least").arg(coveredWidth).arg(least)));
    QCOMPARE(outer.top(), std::min(main.top(), available.bottom() + 1 - outer.height()));
  }

  // The size and place a person gives a window come back when it next opens,
  // in another session too; each kind of window keeps its own.
  void theSizeAndPlaceGivenAreRemembered_data() { AddOwnWindowRows(); }
  void theSizeAndPlaceGivenAreRemembered() {
    QFETCH(int, window);
    ViewWindow* view = Open(window);
    QVERIFY(view != nullptr);
    const QRect available = Available();
    // In the middle of the screen, clear of its edges, where restoring may
    // nudge a window.
    const QSize size = view->minimumSizeHint().expandedTo(QSize(520, 360));
    const QRect given(available.center() - QPoint(size.width() / 2, size.height() / 2), size);
    view->move(given.topLeft());
    view->resize(given.size());
    view->close();
    QVERIFY(QSettings().contains(view->GeometryKey()));
    QVERIFY(Open(window) == view);
    QCOMPARE(view->geometry().size(), given.size());
    QCOMPARE(view->pos(), given.topLeft());

    form = ShownForm();  // the next session
    RunWithSteps(*form, "100");
    view = Open(window);
    QVERIFY(view != nullptr);
    QCOMPARE(view->size(), given.size());
    QCOMPARE(view->pos(), given.topLeft());
    // The other kinds are placed as if never opened.
    QStringList keys;
    for (std::size_t w = 0; w < kOwnWindows.size(); ++w) {
      ViewWindow* other = Open(w);
      QVERIFY(other != nullptr);
      keys << other->GeometryKey();
      if (int(w) != window) QVERIFY(other->pos() != given.topLeft());
    }
    keys.removeDuplicates();
    QCOMPARE(keys.size(), int(kOwnWindows.size()));
  }

  // A place remembered on a larger screen, or beyond this one, is moved and
  // shrunk onto the screen there is now.
  void aPlaceOffTheScreenIsBroughtBack_data() { AddOwnWindowRows(); }
  void aPlaceOffTheScreenIsBroughtBack() {
    QFETCH(int, window);
    const QRect available = Available();
    {
      ViewWindow* view = Open(window);
      QVERIFY(view != nullptr);
      view->move(available.right() - 40, available.bottom() - 30);
      view->resize(available.size() + QSize(300, 200));
      QSettings().setValue(view->GeometryKey(), view->saveGeometry());
    }
    form = ShownForm();
    RunWithSteps(*form, "100");
    ViewWindow* view = Open(window);
    QVERIFY(view != nullptr);
    QVERIFY2(available.contains(Outer(*view)), qPrintable(Describe(Outer(*view))));
  }
};

QObject* NewViewWindowsTest() { return new ViewWindowsTest; }

#include "ViewWindowsTest.moc"
