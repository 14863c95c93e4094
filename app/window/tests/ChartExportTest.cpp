// The chart and its data out of the window: pictures, the clipboard, the CSV
// file and the values table; files that cannot be written.

#include <QClipboard>
#include <QHeaderView>
#include <QSvgRenderer>
#include <QTableView>
#include <QXmlStreamReader>
#include <QtTest/QtTest>
#include <charconv>
#include <cstdint>
#include <cstring>

#include "WindowTestSupport.h"
#include "WindowTests.h"
#include "experiment/TextConversions.h"
#include "window/ChartExport.h"
#include "window/LastRun.h"
#include "window/ValuesTableModel.h"
#include "window/ValuesTableWindow.h"

namespace {

// Reads on past the XML declaration, comments and doctype to the first start tag. The result is
// empty if the file cannot be opened or has no element; broken XML ends the loop too, as atEnd()
// is also true after an error.
QString FirstElementName(const QString& path) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) return {};
  QXmlStreamReader xml(&file);
  while (!xml.atEnd())
    if (xml.readNext() == QXmlStreamReader::StartElement) return xml.name().toString();
  return {};
}

// Compares the bytes, not the values: == would take 0.0 and -0.0 for equal and a NaN for different
// from itself, and QCOMPARE allows doubles a small difference.
bool SameBits(double a, double b) {
  std::uint64_t bitsA = 0, bitsB = 0;
  std::memcpy(&bitsA, &a, sizeof a);
  std::memcpy(&bitsB, &b, sizeof b);
  return bitsA == bitsB;
}

}  // namespace

// Each test gets a new form and an empty folder, works the form through its keys, menu or
// Export(), and reads back what came out: files, clipboard or table model. Helpers that answer a
// dialog are made before the key press or trigger that opens it, and their counters are checked
// right after.
class ChartExportTest : public QObject {
  Q_OBJECT

 private:
  std::unique_ptr<TForm1> form;
  std::unique_ptr<QTemporaryDir> folder;

  ChartExport& Export() const { return form->Additions->Export(); }
  QSize ChartSize() const { return form->Chart1->viewport()->size(); }
  // Hidden entries count too, so that a temporary file left behind would show up in the
  // comparisons.
  QStringList FolderEntries() const {
    return QDir(folder->path()).entryList(QDir::NoDotAndDotDot | QDir::AllEntries | QDir::Hidden);
  }

 private slots:
  void init() {
    folder = std::make_unique<QTemporaryDir>();
    // A failure here returns before the form exists; cleanup() can cope, since resetting an empty
    // pointer does nothing.
    QVERIFY(folder->isValid());
    form = ShownForm();
  }
  void cleanup() {
    // The form goes first, while the folder it may have written to is still there; the folder's
    // destructor deletes its contents.
    form.reset();
    folder.reset();
  }

  void pngHasTwiceTheOnScreenResolution() {
    RunWithSteps(*form, "100");
    const QString path = folder->filePath("chart.png");
    Export().SavePicture(path);
    const QImage image(path);
    // ChartSize() is in logical pixels: a viewport of 400 x 300 at a device pixel ratio of 1.5
    // gives a picture of 1200 x 900.
    QCOMPARE(image.size(), ChartSize() * 2 * form->Chart1->devicePixelRatioF());
    // The orange of the implicit Y is in the picture.
    bool orange = false;
    // Looks at every second pixel of every second row, a quarter of the picture, and stops at the
    // first match. The colour must match exactly, so a pixel blended with the background does not
    // count.
    for (int y = 0; y < image.height() && !orange; y += 2)
      for (int x = 0; x < image.width() && !orange; x += 2)
        orange = image.pixelColor(x, y) == QColor(255, 128, 0);
    QVERIFY(orange);
  }

  void svgIsAnSvgDrawingOfTheChart() {
    RunWithSteps(*form, "100");
    const QString path = folder->filePath("chart.svg");
    Export().SavePicture(path);
    QCOMPARE(FirstElementName(path), QString("svg"));
    QSvgRenderer drawing(path);
    QVERIFY(drawing.isValid());
    // A vector drawing needs no extra resolution: its view box is the viewport's size in logical
    // pixels, without the factors a PNG gets.
    QCOMPARE(drawing.viewBox(), QRect(QPoint(0, 0), ChartSize()));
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
    // The extension is recognised whatever its case, and the name is kept as typed.
    QTest::newRow(".PNG, SVG filter") << "c.PNG" << ChartExport::kSvgFilter << "c.PNG"
                                      << "";
    // An extension that is neither of the two counts as part of the name, and the filter's own is
    // added after it.
    QTest::newRow("another extension") << "d.jpg" << ChartExport::kSvgFilter << "d.jpg.svg"
                                       << "svg";
  }

  void theDialogsFilterAndTheExtensionChooseTheFormat() {
    QFETCH(QString, typed);
    QFETCH(QString, filter);
    QFETCH(QString, written);
    QFETCH(QString, root);
    // No run comes first: unlike the data, the picture can be saved before one.
    FileDialogAnswer answer(folder->filePath(typed), filter);
    QTest::keyClick(form.get(), Qt::Key_S, Qt::ControlModifier);
    QVERIFY(answer.answered);
    // Exactly one entry: neither a file under the name as typed, where that differs, nor a
    // leftover beside it.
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
      // The name typed has no extension, yet the question must come: the file that exists is the
      // one the name becomes once the filter has added .png. The block ends both helpers before
      // the second round sets up its own.
      QuestionAnswer no(QMessageBox::No);
      FileDialogAnswer answer(folder->filePath("chart"), ChartExport::kPngFilter);
      QTest::keyClick(form.get(), Qt::Key_S, Qt::ControlModifier);
      QCOMPARE(no.asked, 1);
    }
    // The 7 bytes of "earlier" are still there.
    QCOMPARE(QFileInfo(path).size(), qint64(7));
    form->activateWindow();  // as the window system does after the dialog
    QVERIFY(QTest::qWaitForWindowActive(form.get()));
    QuestionAnswer yes(QMessageBox::Yes);
    // The extension typed outweighs the SVG filter, so the target is again the existing chart.png.
    FileDialogAnswer answer(folder->filePath("chart.png"), ChartExport::kSvgFilter);
    QTest::keyClick(form.get(), Qt::Key_S, Qt::ControlModifier);
    QVERIFY(answer.answered);
    QCOMPARE(yes.asked, 1);
    // The old text would not load as an image and would give an empty size, so this shows that the
    // file was replaced.
    QCOMPARE(QImage(path, "PNG").size(), ChartSize() * 2 * form->Chart1->devicePixelRatioF());
  }

  void copyPutsThePictureOnTheClipboard() {
    // Without this, a picture left by an earlier copy could pass the test.
    QGuiApplication::clipboard()->clear();
    RunWithSteps(*form, "100");
    QTest::keyClick(form.get(), Qt::Key_C, Qt::ControlModifier | Qt::ShiftModifier);
    // The clipboard gets the chart at the screen's own resolution, not the doubled one of a saved
    // PNG.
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
    QFile file(folder->filePath("run.csv"));
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QList<QByteArray> lines = file.readAll().split('\n');
    // 100 steps make 101 grid points, i = 0 to 100; with the header and the empty piece after the
    // final line feed, that is 103 pieces.
    QCOMPARE(lines.size(), 1 + 101 + 1);  // after the last line end: nothing
    QCOMPARE(QString::fromUtf8(lines[0]), QString("t,Y,Z,Y точное,Z точное,Y неявное,Z неявное\r"));
    QVERIFY(lines.last().isEmpty());
    const auto series = AllSeries(*form);
    for (int i = 0; i <= 100; ++i) {
      // The split is at the line feed alone, so each line still ends in a carriage return, which
      // chopped(1) takes off.
      const QList<QByteArray> fields = lines[i + 1].chopped(1).split(',');
      QCOMPARE(fields.size(), 7);
      for (int c = 0; c < 7; ++c) {
        double value = 0;
        // from_chars() reads a decimal point whatever the locale, and gives the double nearest to
        // the text.
        std::from_chars(fields[c].data(), fields[c].data() + fields[c].size(), value);
        // Column 0 is t, the x of any series, here the first; columns 1 to 6 are the y of series 0
        // to 5, so column 5 is checked against series 4.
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
    // Text that is not a number makes the run fail, which must leave both items disabled.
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
    // Made after the run, so that it records the box of the failed save and not the run's own
    // messages.
    MessageBoxCloser closer(*form);
    const QString path = folder->filePath(name);
    FileDialogAnswer answer(path, ChartExport::kCsvFilter);
    MenuAction(*form, "Сохранить данные…")->trigger();
    QVERIFY(answer.answered);
    QCOMPARE(closer.boxes.size(), 1);
    QCOMPARE(closer.boxes[0].icon, QMessageBox::Critical);
    QCOMPARE(closer.boxes[0].text,
             "cannot write " + folder->filePath("missing/run.csv") + ": " + reason);
    // The missing folder has not been created either.
    QCOMPARE(FolderEntries(), QStringList());
  }

  // A million rows: the model reads the run's arrays; the view's rows all
  // have one height; the last row can be scrolled to.
  void valuesTableHoldsAMillionRows() {
    // The run is started by hand here because the texts of its message boxes are compared with the
    // table below.
    MessageBoxCloser closer(*form);
    form->Edit1->setText("1000000");
    QTest::mouseClick(form->Button1, Qt::LeftButton);
    QCOMPARE(closer.boxes.size(), 4);
    QTest::keyClick(form.get(), Qt::Key_T, Qt::ControlModifier);
    ValuesTableWindow& window = form->Additions->ShowValuesTable();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QVERIFY(!window.isModal());
    const ValuesTableModel& model = *window.Model();
    QCOMPARE(model.rowCount(), 1000001);
    QCOMPARE(model.columnCount(), 7);
    QCOMPARE(model.headerData(5, Qt::Horizontal).toString(), QString("Y неявное"));
    // The explicit Y and Z at t = 2 read as the first two messages did.
    QCOMPARE(model.index(1000000, 0).data().toString(), QString("2"));
    QCOMPARE(model.index(1000000, 1).data().toString(), closer.boxes[0].text);
    QCOMPARE(model.index(1000000, 2).data().toString(), closer.boxes[1].text);
    // t goes from 1 to 2 in a million steps, so row 500000 is 1 + 500000/1000000, shown with a
    // decimal comma.
    QCOMPARE(model.index(500000, 0).data().toString(), QString("1,5"));
    QCOMPARE(window.View()->verticalHeader()->sectionResizeMode(0), QHeaderView::Fixed);
    window.View()->scrollToBottom();
    // rowAt() gives -1 below the last row, so finding row 1000000 just above the lower edge means
    // the view is scrolled right to the end. The check is repeated for a while, as the view may
    // settle later.
    QTRY_COMPARE(window.View()->rowAt(window.View()->viewport()->height() - 2), 1000000);
  }

  // With N = 4 the step is 0.25. The explicit Y in row 1 is 0.5 + 0.25 * 0.25 / 1 = 0.5625, and in
  // row 2 it is 0.5625 + 0.25 * 0.25 / 1.25 = 0.6125.
  void valuesTableCopiesTheSelectionAsTabSeparatedText() {
    RunWithSteps(*form, "4");
    ValuesTableWindow& window = form->Additions->ShowValuesTable();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QTableView& view = *window.View();
    const ValuesTableModel& model = *window.Model();
    view.selectionModel()->select(QItemSelection(model.index(1, 0), model.index(2, 1)),
                                  QItemSelectionModel::ClearAndSelect);
    // The copy shortcut works only while the focus is in the values window or a child of it.
    view.setFocus();
    QTest::keyClick(&view, Qt::Key_C, Qt::ControlModifier);
    QCOMPARE(QGuiApplication::clipboard()->text(), QString("1,25\t0,5625\n1,5\t0,6125\n"));
    // Cells apart: a line per selected row, a cell per selected column, empty
    // where that cell is not selected.
    view.selectionModel()->select(model.index(0, 0), QItemSelectionModel::ClearAndSelect);
    // Rows 0 and 2 and columns 0 and 2 now hold a selected cell, so the text has two lines of two
    // cells; row 1 and column 1 are left out altogether.
    view.selectionModel()->select(model.index(2, 2), QItemSelectionModel::Select);
    QTest::keyClick(&view, Qt::Key_C, Qt::ControlModifier);
    QCOMPARE(QGuiApplication::clipboard()->text(), QString("1\t\n\t0,242857142857143\n"));
  }

  void valuesTableFollowsEachNewRun() {
    RunWithSteps(*form, "4");
    // Opened once and not again after the later runs, so the changes seen below come from the
    // window following them by itself.
    ValuesTableWindow& window = form->Additions->ShowValuesTable();
    QCOMPARE(window.Model()->rowCount(), 5);
    RunWithSteps(*form, "10");
    QCOMPARE(window.Model()->rowCount(), 11);
    QVERIFY2(window.windowTitle().endsWith("N = 10"), qPrintable(window.windowTitle()));
    RunWithSteps(*form, "abc");  // a failed run changes nothing
    QCOMPARE(window.Model()->rowCount(), 11);
  }
};

// The class is defined in this source file alone, so this function is how other code gets the
// test. The object has no parent: deleting it is up to the caller.
QObject* NewChartExportTest() { return new ChartExportTest; }

#include "ChartExportTest.moc"
