// The charts and their data out of the windows: pictures of the main chart,
// the error chart and the convergence chart that say what they show, the
// clipboard, the CSV file and the values table; files that cannot be written.

#include <QClipboard>
#include <QContextMenuEvent>
#include <QHeaderView>
#include <QScrollBar>
#include <QSvgRenderer>
#include <QTableView>
#include <QXmlStreamReader>
#include <QtCharts/QAbstractAxis>
#include <QtCharts/QLegend>
#include <QtTest/QtTest>
#include <charconv>
#include <cstdint>
#include <cstring>

#include "WindowTestSupport.h"
#include "WindowTests.h"
#include "experiment/Curves.h"
#include "experiment/TextConversions.h"
#include "window/chart/ChartAppearance.h"
#include "window/chart/ChartExport.h"
#include "window/chart/ChartPicture.h"
#include "window/run/LastRun.h"
#include "window/views/ConvergenceView.h"
#include "window/views/ErrorChartView.h"
#include "window/views/ValuesTableModel.h"
#include "window/views/ValuesTableWindow.h"

namespace {

QString FirstElementName(const QString& path) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) return {};
  QXmlStreamReader xml(&file);
  while (!xml.atEnd())
    if (xml.readNext() == QXmlStreamReader::StartElement) return xml.name().toString();
  return {};
}

// The text of each text element of an SVG file, in order.
QStringList SvgTexts(const QString& path) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) return {};
  QXmlStreamReader xml(&file);
  QStringList texts;
  while (!xml.atEnd())
    if (xml.readNext() == QXmlStreamReader::StartElement && xml.name() == QLatin1String("text"))
      texts << xml.readElementText(QXmlStreamReader::IncludeChildElements);
  return texts;
}

bool Near(QColor a, QColor b) {
  return std::abs(a.red() - b.red()) + std::abs(a.green() - b.green()) +
             std::abs(a.blue() - b.blue()) <
         60;
}

// The pieces of `colour` in the row of `image` right of `left` that holds
// the most of it: how many, and the longest.
struct Pieces {
  int count = 0;
  int longest = 0;
};

Pieces PiecesOf(const QImage& image, QColor colour, int left) {
  int bestRow = -1, bestCount = 0;
  for (int y = 0; y < image.height(); ++y) {
    int count = 0;
    for (int x = left; x < image.width(); ++x) count += Near(image.pixelColor(x, y), colour);
    if (count > bestCount) {
      bestCount = count;
      bestRow = y;
    }
  }
  Pieces pieces;
  if (bestRow < 0) return pieces;
  int run = 0;
  for (int x = left; x <= image.width(); ++x) {
    if (x < image.width() && Near(image.pixelColor(x, bestRow), colour)) {
      ++run;
      continue;
    }
    if (run >= 2) {  // a stray pixel of antialiasing is no piece
      ++pieces.count;
      pieces.longest = std::max(pieces.longest, run);
    }
    run = 0;
  }
  return pieces;
}

bool SameBits(double a, double b) {
  std::uint64_t bitsA = 0, bitsB = 0;
  std::memcpy(&bitsA, &a, sizeof a);
  std::memcpy(&bitsB, &b, sizeof b);
  return bitsA == bitsB;
}

bool SameBits(const TGridArray& a, const TGridArray& b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i)
    if (!SameBits(a[i], b[i])) return false;
  return true;
}

bool SameBits(const TVector2& a, const TVector2& b) {
  return SameBits(a[0], b[0]) && SameBits(a[1], b[1]);
}

}  // namespace

class ChartExportTest : public QObject {
  Q_OBJECT

 private:
  std::unique_ptr<TForm1> form;
  std::unique_ptr<QTemporaryDir> folder;

  ChartExport& Export() const { return PartOf<ChartExport>(*form); }
  QSize ChartSize() const { return PartOf<ChartPicture>(*form).Size(); }

  // The chart of the main window (0), the error view (1) or the convergence
  // view (2), opened by its key after a default run, its window active.
  ChartPicture& OpenChart(int chart) {
    RunWithSteps(*form, "100");
    if (chart == 1) QTest::keyClick(form.get(), Qt::Key_F3);
    if (chart == 2) {
      QTest::keyClick(form.get(), Qt::Key_F4);
      if (!QTest::qWaitFor([&] { return !Opened<ConvergenceView>()->StudyUnderWay(); }, 60000))
        qWarning("the study did not end");
    }
    ChartPicture& picture = chart == 0   ? PartOf<ChartPicture>(*form)
                            : chart == 1 ? *Opened<ErrorChartView>()->ExportablePicture()
                                         : *Opened<ConvergenceView>()->ExportablePicture();
    // Each view is a window of its own, active once it has come forward.
    if (!Activate(*picture.View().window())) qWarning("the chart's window is not active");
    return picture;
  }

  static void AddChartColumns() {
    QTest::addColumn<int>("chart");
    QTest::addColumn<QString>("horizontal");
    QTest::addColumn<QString>("vertical");
    QTest::addColumn<QString>("inputs");
    QTest::addColumn<QString>("name");
    const QString inputs = "N = 100, окончание по условию, Eps = 0,01";
    QTest::newRow("main chart") << 0 << "t"
                                << "Y, Z" << inputs << "chart-N100";
    QTest::newRow("errors F3") << 1 << "t"
                               << "погрешность" << inputs << "errors-N100";
    QTest::newRow("convergence F4") << 2 << "h"
                                    << "погрешность" << inputs + "; уровней: 8"
                                    << "convergence-N100";
  }
  QStringList FolderEntries() const { return EntriesOf(folder->path()); }

 private slots:
  void init() {
    folder = std::make_unique<QTemporaryDir>();
    QVERIFY(folder->isValid());
    form = ShownForm();
  }
  void cleanup() {
    form.reset();
    folder.reset();
  }

  void pngHasTwiceTheOnScreenResolution() {
    RunWithSteps(*form, "100");
    const QString path = folder->filePath("chart.png");
    PartOf<ChartPicture>(*form).Save(path);
    const QImage image(path);
    QCOMPARE(image.size(), ChartSize() * 2 * form->Chart1->devicePixelRatioF());
    // The orange of the implicit Y is in the picture.
    bool orange = false;
    for (int y = 0; y < image.height() && !orange; y += 2)
      for (int x = 0; x < image.width() && !orange; x += 2)
        orange = image.pixelColor(x, y) == QColor(255, 128, 0);
    QVERIFY(orange);
  }

  void svgIsAnSvgDrawingOfTheChart() {
    RunWithSteps(*form, "100");
    const QString path = folder->filePath("chart.svg");
    PartOf<ChartPicture>(*form).Save(path);
    QCOMPARE(FirstElementName(path), QString("svg"));
    QSvgRenderer drawing(path);
    QVERIFY(drawing.isValid());
    QCOMPARE(drawing.viewBox(), QRect(QPoint(0, 0), ChartSize()));
  }

  // Ctrl+S in the chart's own window: a PNG and an SVG that name the axes
  // and the run's inputs; the dialog offers a name that says which chart of
  // which run.
  void eachChartIsSavedWithWhatItShows_data() { AddChartColumns(); }
  void eachChartIsSavedWithWhatItShows() {
    QFETCH(int, chart);
    QFETCH(QString, horizontal);
    QFETCH(QString, vertical);
    QFETCH(QString, inputs);
    QFETCH(QString, name);
    ChartPicture& picture = OpenChart(chart);
    QWidget* window = picture.View().window();
    {
      FileDialogAnswer answer(folder->filePath("picture.svg"), ChartExport::kSvgFilter);
      QTest::keyClick(window, Qt::Key_S, Qt::ControlModifier);
      QVERIFY(answer.answered);
      QCOMPARE(answer.offered, name);
    }
    const QStringList texts = SvgTexts(folder->filePath("picture.svg"));
    QVERIFY2(texts.contains(horizontal) && texts.contains(vertical), qPrintable(texts.join('|')));
    QVERIFY2(texts.join(QString()).contains(inputs), qPrintable(texts.join('|')));
    window->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(window));
    FileDialogAnswer answer(folder->filePath("picture.png"), ChartExport::kPngFilter);
    QTest::keyClick(window, Qt::Key_S, Qt::ControlModifier);
    QVERIFY(answer.answered);
    const QWidget& viewport = *picture.View().viewport();
    QCOMPARE(QImage(folder->filePath("picture.png"), "PNG").size(),
             picture.Size() * ChartPicture::kPngScale * viewport.devicePixelRatioF());
  }

  // Ctrl+Shift+C in the chart's own window: the picture, not the screen's
  // chart, which names neither the axes of the main chart nor the inputs.
  void eachChartIsCopiedWithWhatItShows_data() { AddChartColumns(); }
  void eachChartIsCopiedWithWhatItShows() {
    QFETCH(int, chart);
    ChartPicture& picture = OpenChart(chart);
    QGuiApplication::clipboard()->clear();
    QTest::keyClick(picture.View().window(), Qt::Key_C, Qt::ControlModifier | Qt::ShiftModifier);
    const QImage copied = QGuiApplication::clipboard()->image();
    const QWidget& viewport = *picture.View().viewport();
    QCOMPARE(copied.size(), picture.Size() * viewport.devicePixelRatioF());
    QCOMPARE(copied, picture.Image(1).convertToFormat(copied.format()));
    QVERIFY(copied != picture.View().grab().toImage().convertToFormat(copied.format()));
  }

  // The chart's context menu holds the two commands; they wait for a run in
  // a view that has none.
  void eachChartsMenuSavesAndCopies_data() { AddChartColumns(); }
  void eachChartsMenuSavesAndCopies() {
    QFETCH(int, chart);
    ChartPicture& picture = OpenChart(chart);
    QCOMPARE(picture.View().contextMenuPolicy(), Qt::CustomContextMenu);
    QMenu* menu = chart == 0
                      ? Named<QMenu>(*form, "chartMenu")
                      : picture.View().findChild<QMenu*>(QString(), Qt::FindDirectChildrenOnly);
    QVERIFY(menu != nullptr);
    QVERIFY(menu->actions().contains(picture.SaveAction()));
    QVERIFY(menu->actions().contains(picture.CopyAction()));
    QCOMPARE(picture.SaveAction()->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_S));
    QCOMPARE(picture.CopyAction()->shortcut(), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_C));
    QVERIFY(picture.SaveAction()->isEnabled() && picture.CopyAction()->isEnabled());
    // A right click on the chart opens it.
    QWidget* viewport = picture.View().viewport();
    const QPoint at = viewport->rect().center();
    QContextMenuEvent click(QContextMenuEvent::Mouse, at, viewport->mapToGlobal(at));
    QApplication::sendEvent(viewport, &click);
    QTRY_VERIFY(menu->isVisible());
    menu->close();
  }

  // The titles, the inputs and the picture's legend are the picture's only:
  // the chart on the screen looks as before, to the pixel.
  void theChartOnTheScreenStaysAsItWas_data() { AddChartColumns(); }
  void theChartOnTheScreenStaysAsItWas() {
    QFETCH(int, chart);
    PartOf<ChartAppearance>(*form).SetDistinguishesLines(true);
    ChartPicture& picture = OpenChart(chart);
    QChartView& view = picture.View();
    QChart& shown = *view.chart();
    const QImage before = view.grab().toImage();
    const QString title = shown.title();
    QStringList axisTitles;
    for (QAbstractAxis* axis : shown.axes()) axisTitles << axis->titleText();
    const QMargins margins = shown.margins();
    const QSizeF size = shown.size();
    const QRectF plotArea = shown.plotArea();
    picture.Save(folder->filePath("picture.png"));
    picture.Save(folder->filePath("picture.svg"));
    picture.Copy();
    QImage painted(QSize(1200, 800), QImage::Format_ARGB32);
    QPainter painter(&painted);
    PaintAnnotatedChart(shown, picture.Captions(), QSizeF(600, 400), painter,
                        QRectF(QPointF(0, 0), painted.size()));
    painter.end();
    QCOMPARE(shown.title(), title);
    QStringList axisTitlesAfter;
    for (QAbstractAxis* axis : shown.axes()) axisTitlesAfter << axis->titleText();
    QCOMPARE(axisTitlesAfter, axisTitles);
    QVERIFY(shown.legend()->isVisible());
    QCOMPARE(shown.margins(), margins);
    QCOMPARE(shown.size(), size);
    QCOMPARE(shown.plotArea(), plotArea);
    QCOMPARE(view.grab().toImage(), before);
  }

  // The legend of a picture shows each line's style, as "Различать линии"
  // gives it, and greys a curve that is not drawn: pieces of the explicit Y
  // (red) dashed, of the exact Y (yellow) solid, of the implicit Y (orange)
  // dotted.
  void thePicturesLegendShowsEachLinesStyle_data() {
    QTest::addColumn<bool>("distinguished");
    QTest::addColumn<bool>("explicitYDrawn");
    QTest::newRow("lines told apart") << true << true;
    QTest::newRow("all solid") << false << true;
    QTest::newRow("explicit Y not drawn") << true << false;
  }
  void thePicturesLegendShowsEachLinesStyle() {
    QFETCH(bool, distinguished);
    QFETCH(bool, explicitYDrawn);
    PartOf<ChartAppearance>(*form).SetDistinguishesLines(distinguished);
    RunWithSteps(*form, "100");
    form->CheckBox1->setChecked(explicitYDrawn);
    const QImage image = PartOf<ChartPicture>(*form).Image(2);
    const int legend = image.width() * 4 / 5;  // right of the plot area
    const Pieces red = PiecesOf(image, QColor(255, 0, 0), legend);
    const Pieces yellow = PiecesOf(image, QColor(255, 255, 0), legend);
    const Pieces orange = PiecesOf(image, QColor(255, 128, 0), legend);
    const Pieces grey = PiecesOf(image, QColor(160, 160, 160), legend);
    QCOMPARE(yellow.count, 1);
    if (!explicitYDrawn) {
      QCOMPARE(red.count, 0);
      QVERIFY(grey.count >= 2);
    } else if (distinguished) {
      QVERIFY2(red.count >= 2, qPrintable(QString::number(red.count)));
      QVERIFY2(orange.count >= 3, qPrintable(QString::number(orange.count)));
      QVERIFY(orange.longest < red.longest);
      QVERIFY(red.longest < yellow.longest);
    } else {
      QCOMPARE(red.count, 1);
      QCOMPARE(orange.count, 1);
    }
  }

  // The extension typed decides; without one of them, the dialog's filter.
  void theDialogsFilterAndTheExtensionChooseTheFormat_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("filter");
    QTest::addColumn<QString>("written");
    QTest::addColumn<QString>("root");  // of an SVG file; empty for PNG
    QTest::newRow("name, PNG filter") << "a" << ChartExport::kPngFilter << "a.png"
                                      << "";
    QTest::newRow("name, SVG filter") << "a" << ChartExport::kSvgFilter << "a.svg"
                                      << "svg";
    QTest::newRow(".svg, PNG filter") << "b.svg" << ChartExport::kPngFilter << "b.svg"
                                      << "svg";
    QTest::newRow(".PNG, SVG filter") << "c.PNG" << ChartExport::kSvgFilter << "c.PNG"
                                      << "";
    QTest::newRow("another extension") << "d.jpg" << ChartExport::kSvgFilter << "d.jpg.svg"
                                       << "svg";
  }

  void theDialogsFilterAndTheExtensionChooseTheFormat() {
    QFETCH(QString, typed);
    QFETCH(QString, filter);
    QFETCH(QString, written);
    QFETCH(QString, root);
    FileDialogAnswer answer(folder->filePath(typed), filter);
    QTest::keyClick(form.get(), Qt::Key_S, Qt::ControlModifier);
    QVERIFY(answer.answered);
    QCOMPARE(FolderEntries(), QStringList{written});
    const QString path = folder->filePath(written);
    if (root.isEmpty())
      QCOMPARE(QImage(path, "PNG").size(), ChartSize() * 2 * form->Chart1->devicePixelRatioF());
    else
      QCOMPARE(FirstElementName(path), root);
  }

  // An existing file is replaced only when the answer is Yes.
  void anExistingFileIsReplacedOnlyOnYes() {
    const QString path = folder->filePath("chart.png");
    QFile earlier(path);
    QVERIFY(earlier.open(QIODevice::WriteOnly));
    earlier.write("earlier");
    earlier.close();
    {
      QuestionAnswer no(QMessageBox::No);
      FileDialogAnswer answer(folder->filePath("chart"), ChartExport::kPngFilter);
      QTest::keyClick(form.get(), Qt::Key_S, Qt::ControlModifier);
      QCOMPARE(no.asked, 1);
    }
    QCOMPARE(QFileInfo(path).size(), qint64(7));
    form->activateWindow();  // as the window system does after the dialog
    QVERIFY(QTest::qWaitForWindowActive(form.get()));
    QuestionAnswer yes(QMessageBox::Yes);
    FileDialogAnswer answer(folder->filePath("chart.png"), ChartExport::kSvgFilter);
    QTest::keyClick(form.get(), Qt::Key_S, Qt::ControlModifier);
    QVERIFY(answer.answered);
    QCOMPARE(yes.asked, 1);
    QCOMPARE(QImage(path, "PNG").size(), ChartSize() * 2 * form->Chart1->devicePixelRatioF());
  }

  void copyPutsThePictureOnTheClipboard() {
    QGuiApplication::clipboard()->clear();
    RunWithSteps(*form, "100");
    QTest::keyClick(form.get(), Qt::Key_C, Qt::ControlModifier | Qt::ShiftModifier);
    QCOMPARE(QGuiApplication::clipboard()->image().size(),
             ChartSize() * form->Chart1->devicePixelRatioF());
  }

  // The file holds the header and every grid point of the run, each number
  // the very double the chart drew.
  void csvHoldsEveryPointOfTheRunBitForBit() {
    RunWithSteps(*form, "100");
    FileDialogAnswer answer(folder->filePath("run"), ChartExport::kCsvFilter);
    QTest::keyClick(form.get(), Qt::Key_E, Qt::ControlModifier);
    QVERIFY(answer.answered);
    QCOMPARE(answer.offered, QString("euler-N100"));
    QFile file(folder->filePath("run.csv"));
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QList<QByteArray> lines = file.readAll().split('\n');
    QCOMPARE(lines.size(), 1 + 101 + 1);  // after the last line end: nothing
    QCOMPARE(QString::fromUtf8(lines[0]), QString("t,Y,Z,Y точное,Z точное,Y неявное,Z неявное\r"));
    QVERIFY(lines.last().isEmpty());
    const auto series = AllSeries(*form);
    for (int i = 0; i <= 100; ++i) {
      const QList<QByteArray> fields = lines[i + 1].chopped(1).split(',');
      QCOMPARE(fields.size(), 7);
      for (int c = 0; c < 7; ++c) {
        double value = 0;
        std::from_chars(fields[c].data(), fields[c].data() + fields[c].size(), value);
        const QPointF drawn = series[c == 0 ? 0 : c - 1]->at(i);
        QVERIFY2(SameBits(value, c == 0 ? drawn.x() : drawn.y()),
                 qPrintable(QString("row %1 column %2: %3").arg(i).arg(c).arg(fields[c])));
      }
    }
  }

  // Nothing to save or show before a run has succeeded.
  void dataAndTableWaitForASuccessfulRun() {
    QAction* data = MenuAction(*form, "Сохранить данные…");
    QAction* table = MenuAction(*form, "Таблица значений…");
    QVERIFY(!data->isEnabled() && !table->isEnabled());
    RunWithSteps(*form, "abc");
    QVERIFY(!data->isEnabled() && !table->isEnabled());
    RunWithSteps(*form, "4");
    QVERIFY(data->isEnabled() && table->isEnabled());
  }

  // A file that cannot be written: the reason in a box, nothing left behind.
  void aFailedWriteShowsTheReason_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("reason");
    QTest::newRow("missing folder") << "missing/run.csv"
                                    << "No such file or directory";
  }

  void aFailedWriteShowsTheReason() {
    QFETCH(QString, name);
    QFETCH(QString, reason);
    RunWithSteps(*form, "4");
    MessageBoxCloser closer(*form);
    const QString path = folder->filePath(name);
    FileDialogAnswer answer(path, ChartExport::kCsvFilter);
    MenuAction(*form, "Сохранить данные…")->trigger();
    QVERIFY(answer.answered);
    QCOMPARE(closer.boxes.size(), 1);
    QCOMPARE(closer.boxes[0].icon, QMessageBox::Critical);
    QCOMPARE(closer.boxes[0].text,
             "Не удалось сохранить «" + folder->filePath("missing/run.csv") + "»: " + reason);
    QCOMPARE(FolderEntries(), QStringList());
  }

  // A million rows: the model reads the run's arrays; the view's rows all
  // have one height; the last row can be scrolled to.
  void valuesTableHoldsAMillionRows() {
    MessageBoxCloser closer(*form);
    form->Edit1->setText("1000000");
    QTest::mouseClick(form->Button1, Qt::LeftButton);
    QCOMPARE(closer.boxes.size(), 4);
    QTest::keyClick(form.get(), Qt::Key_T, Qt::ControlModifier);
    ValuesTableWindow& window = form->Additions->ShowValuesTable();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QVERIFY(!window.isModal());
    const ValuesTableModel& model = PartOf<ValuesTableModel>(window);
    QCOMPARE(model.rowCount(), 1000001);
    QCOMPARE(model.columnCount(), 7);
    QCOMPARE(model.headerData(5, Qt::Horizontal).toString(), QString("Y неявное"));
    // The explicit Y and Z at t = 2 read as the first two messages did.
    QCOMPARE(model.index(1000000, 0).data().toString(), QString("2"));
    QCOMPARE(model.index(1000000, 1).data().toString(), closer.boxes[0].text);
    QCOMPARE(model.index(1000000, 2).data().toString(), closer.boxes[1].text);
    QCOMPARE(model.index(500000, 0).data().toString(), QString("1,5"));
    QCOMPARE(Named<QTableView>(window, "table")->verticalHeader()->sectionResizeMode(0),
             QHeaderView::Fixed);
    Named<QTableView>(window, "table")->scrollToBottom();
    QTRY_COMPARE(Named<QTableView>(window, "table")
                     ->rowAt(Named<QTableView>(window, "table")->viewport()->height() - 2),
                 1000000);
  }

  void valuesTableCopiesTheSelectionAsTabSeparatedText() {
    RunWithSteps(*form, "4");
    ValuesTableWindow& window = form->Additions->ShowValuesTable();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QTableView& view = *Named<QTableView>(window, "table");
    const ValuesTableModel& model = PartOf<ValuesTableModel>(window);
    view.selectionModel()->select(QItemSelection(model.index(1, 0), model.index(2, 1)),
                                  QItemSelectionModel::ClearAndSelect);
    view.setFocus();
    QTest::keyClick(&view, Qt::Key_C, Qt::ControlModifier);
    QCOMPARE(QGuiApplication::clipboard()->text(), QString("1,25\t0,5625\n1,5\t0,6125\n"));
    // Cells apart: a line per selected row, a cell per selected column, empty
    // where that cell is not selected.
    view.selectionModel()->select(model.index(0, 0), QItemSelectionModel::ClearAndSelect);
    view.selectionModel()->select(model.index(2, 2), QItemSelectionModel::Select);
    QTest::keyClick(&view, Qt::Key_C, Qt::ControlModifier);
    QCOMPARE(QGuiApplication::clipboard()->text(), QString("1\t\n\t0,242857142857143\n"));
  }

  void valuesTableFollowsEachNewRun() {
    RunWithSteps(*form, "4");
    ValuesTableWindow& window = form->Additions->ShowValuesTable();
    QCOMPARE(PartOf<ValuesTableModel>(window).rowCount(), 5);
    RunWithSteps(*form, "10");
    QCOMPARE(PartOf<ValuesTableModel>(window).rowCount(), 11);
    QVERIFY2(window.windowTitle().endsWith("N = 10"), qPrintable(window.windowTitle()));
    RunWithSteps(*form, "abc");  // a failed run changes nothing
    QCOMPARE(PartOf<ValuesTableModel>(window).rowCount(), 11);
  }

  // While a run computes, the last run's arrays are set aside; an open values
  // table goes on showing its rows. A run that fails has them back, the same
  // bits, and the table its rows where it left them.
  void aFailedRunKeepsTheLastRunsValues_data() {
    QTest::addColumn<QString>("n");
    QTest::addColumn<QString>("eps");
    QTest::addColumn<bool>("tableOpen");
    QTest::addColumn<bool>("setAside");  // while the run's error box is up
    // N is read before the chart is emptied.
    QTest::newRow("N rejected") << QString("abc") << QString("0,01") << false << false;
    QTest::newRow("Eps rejected") << QString("3000") << QString("abc") << false << true;
    QTest::newRow("Eps 0") << QString("3000") << QString("0") << false << true;
    QTest::newRow("Eps rejected, the table open")
        << QString("3000") << QString("abc") << true << true;
  }

  void aFailedRunKeepsTheLastRunsValues() {
    QFETCH(QString, n);
    QFETCH(QString, eps);
    QFETCH(bool, tableOpen);
    QFETCH(bool, setAside);
    form->Edit3->setText("0,001");
    RunWithSteps(*form, "2500");
    ValuesTableWindow& table = form->Additions->ShowValuesTable();
    QVERIFY(QTest::qWaitForWindowExposed(&table));
    const QModelIndex cell = PartOf<ValuesTableModel>(table).index(1234, 3);
    Named<QTableView>(table, "table")->scrollTo(cell);
    Named<QTableView>(table, "table")
        ->selectionModel()
        ->select(cell, QItemSelectionModel::ClearAndSelect);
    const int scrolled = Named<QTableView>(table, "table")->verticalScrollBar()->value();
    QVERIFY(scrolled > 0);
    if (!tableOpen) table.close();
    const LastRun& last = PartOf<LastRun>(*form);
    const RunResults before = *last.Results();
    const std::uint64_t serial = last.Serial();

    const QString shown = QString::fromStdString(FloatToStr(before.YExact[1234], ","));
    int boxes = 0;
    bool setAsideWhileShown = false;
    QString cellWhileShown;
    QTimer closer;
    connect(&closer, &QTimer::timeout, this, [&] {
      auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
      if (box == nullptr || !box->isVisible()) return;
      ++boxes;
      setAsideWhileShown = last.ArraysSetAside() && last.Results()->T.empty();
      cellWhileShown = cell.data().toString();
      QTest::mouseClick(box->button(QMessageBox::Ok), Qt::LeftButton);
    });
    closer.start(5);
    form->Edit1->setText(n);
    form->Edit3->setText(eps);
    QTest::mouseClick(form->Button1, Qt::LeftButton);
    closer.stop();
    QCOMPARE(boxes, 1);
    QCOMPARE(setAsideWhileShown, setAside);
    if (tableOpen) QCOMPARE(cellWhileShown, shown);

    QVERIFY(!last.ArraysSetAside());
    QCOMPARE(last.Serial(), serial);
    const RunResults& after = *last.Results();
    QVERIFY(SameBits(after.T, before.T));
    for (const CurveDescription& curve : kCurves)
      QVERIFY2(SameBits(CurveValues(after, curve), CurveValues(before, curve)),
               curve.csvColumn.data());
    QCOMPARE(after.Of(kImplicitMethod).stepIterations, before.Of(kImplicitMethod).stepIterations);
    QVERIFY(SameBits(after.Of(kExplicitMethod).end, before.Of(kExplicitMethod).end));
    QVERIFY(SameBits(after.Of(kImplicitMethod).endOfSecondPass,
                     before.Of(kImplicitMethod).endOfSecondPass));
    QVERIFY(SameBits(after.Of(kImplicitMethod).estimate, before.Of(kImplicitMethod).estimate));
    QCOMPARE(after.iterationCount, before.iterationCount);

    if (!tableOpen) {
      table.show();
      QVERIFY(QTest::qWaitForWindowExposed(&table));
    }
    QCOMPARE(PartOf<ValuesTableModel>(table).rowCount(), 2501);
    QCOMPARE(Named<QTableView>(table, "table")->verticalScrollBar()->value(), scrolled);
    QVERIFY(Named<QTableView>(table, "table")->selectionModel()->isSelected(cell));
    QCOMPARE(cell.data().toString(), shown);
  }
};

QObject* NewChartExportTest() { return new ChartExportTest; }

#include "ChartExportTest.moc"
