// The numbers of the views as a person reads them: each view writes a number
// in full, short or as an order, each kind in one notation whichever view
// shows it (the README's number rules), Eps in every line of inputs as the
// tables write it, and a negative number with the minus sign of the formulas
// beside it, on the error chart's axis and in its saved picture too.

#include <QCheckBox>
#include <QFile>
#include <QGraphicsTextItem>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QXmlStreamReader>
#include <QtCharts/QChartView>
#include <QtTest/QtTest>
#include <memory>

#include "WindowTestSupport.h"
#include "WindowTests.h"
#include "window/chart/ChartPicture.h"
#include "window/views/CopyableTableView.h"
#include "window/views/ErrorChartView.h"
#include "window/views/ValuesTableModel.h"

namespace {

// A number in full: positional, or a mantissa and an exponent of a sign and
// two digits at least.
const QRegularExpression kFull(
    QStringLiteral("^\u2212?([0-9]+(,[0-9]+)?|[1-9](,[0-9]+)?E[-+][0-9]{2,3})$"));
// A short number: five significant digits and such an exponent.
const QRegularExpression kShort(QStringLiteral("^\u2212?[1-9],[0-9]{4}E[-+][0-9]{2,3}$"));
// An observed order: three decimals.
const QRegularExpression kOrder(QStringLiteral("^\u2212?[0-9]+,[0-9]{3}$"));
// What reads as a number, in whatever notation.
const QRegularExpression kNumber(
    QStringLiteral("^[-\u2212]?[0-9][0-9.,]*([eE][-+\u2212]?[0-9]+)?$"));

// The texts of a table's cells in `columns` (all when empty), of its first
// `rows` rows, in `role`.
QStringList CellsOf(const QAbstractItemModel& model, QList<int> columns, int rows,
                    int role = Qt::DisplayRole) {
  if (columns.isEmpty())
    for (int c = 0; c < model.columnCount(); ++c) columns << c;
  QStringList cells;
  for (int r = 0; r < std::min(rows, model.rowCount()); ++r)
    for (const int c : columns) {
      const QString cell = model.index(r, c).data(role).toString();
      if (!cell.isEmpty()) cells << cell;
    }
  return cells;
}

// The cells among `cells` that read as numbers but not in `notation`.
QStringList NotIn(const QStringList& cells, const QRegularExpression& notation) {
  QStringList other;
  for (const QString& cell : cells)
    if (kNumber.match(cell).hasMatch() && !notation.match(cell).hasMatch()) other << cell;
  return other;
}

qsizetype WithExponent(const QStringList& cells) { return cells.filter("E").size(); }

// The numbers a chart view shows, its axes' labels among them.
QStringList NumbersShownBy(const QChartView& view) {
  QStringList numbers;
  for (QGraphicsItem* item : view.scene()->items()) {
    const auto* text = qobject_cast<QGraphicsTextItem*>(item->toGraphicsObject());
    if (text != nullptr && text->isVisible() && kNumber.match(text->toPlainText()).hasMatch())
      numbers << text->toPlainText();
  }
  return numbers;
}

// The numbers among the text elements of an SVG drawing.
QStringList NumbersInSvg(const QString& path) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) return {};
  QXmlStreamReader xml(&file);
  QStringList numbers;
  while (!xml.atEnd())
    if (xml.readNext() == QXmlStreamReader::StartElement && xml.name() == QLatin1String("text")) {
      const QString text = xml.readElementText(QXmlStreamReader::IncludeChildElements).trimmed();
      if (kNumber.match(text).hasMatch()) numbers << text;
    }
  return numbers;
}

}  // namespace

class ViewNumbersTest : public QObject {
  Q_OBJECT

 private:
  std::unique_ptr<TForm1> form;

  // A run with these inputs through the build button, its boxes answered.
  void Run(const QString& n, const QString& eps) {
    form->Edit3->setText(eps);
    RunWithSteps(*form, n);
  }

 private slots:
  void init() { form = ShownForm(); }
  void cleanup() { form.reset(); }

  // N = 1000 with Eps 1E-05: true errors and estimates near 3,6E-05, the
  // Newton changes of the first steps near 1E-07. In full in the results,
  // the Newton iterations and the values table, short in the convergence
  // table with its orders of three decimals and every digit in full in its
  // tooltips, Richardson's columns among them; Eps the same in every line of
  // inputs.
  void eachViewWritesEachKindOfNumberInOneNotation() {
    Run("1000", "1e-5");
    std::array<ViewWindow*, kOwnWindows.size()> windows{};
    for (std::size_t w = 0; w < kOwnWindows.size(); ++w) {
      windows[w] = OpenByKey(*form, w);
      QVERIFY2(windows[w] != nullptr, kOwnWindows[w].name);
    }
    for (const std::size_t w : {0, 1, 2, 3}) {
      const auto* view = qobject_cast<const RunView*>(windows[w]);
      QVERIFY2(view->InputsText().endsWith(", Eps = 1E-05"), qPrintable(view->InputsText()));
    }

    const auto& results =
        *Named<CopyableTableView>(*qobject_cast<ResultsView*>(windows[0]), "table")->model();
    const QStringList resultCells = CellsOf(results, {1, 2}, results.rowCount());
    QCOMPARE(NotIn(resultCells, kFull), QStringList());
    QVERIFY2(WithExponent(resultCells) >= 6, qPrintable(resultCells.join(' ')));

    const auto& newton =
        *Named<CopyableTableView>(*qobject_cast<NewtonTraceView*>(windows[3]), "table")->model();
    const QStringList newtonCells = CellsOf(newton, {1, 3, 4, 5, 6}, newton.rowCount());
    QCOMPARE(NotIn(newtonCells, kFull), QStringList());
    QVERIFY2(WithExponent(newtonCells) > 0, qPrintable(newtonCells.join(' ')));

    const auto& values =
        *Named<QTableView>(*qobject_cast<ValuesTableWindow*>(windows[4]), "table")->model();
    const QStringList valueCells = CellsOf(values, {}, 200);
    QCOMPARE(valueCells.size(), 200 * 7);
    QCOMPARE(NotIn(valueCells, kFull), QStringList());

    // Richardson's columns too.
    auto* box = windows[2]->findChild<QCheckBox*>();
    QVERIFY(box != nullptr && !box->isChecked());
    QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(4, box->height() / 2));
    QVERIFY(box->isChecked());
    const auto& convergence =
        *Named<CopyableTableView>(*qobject_cast<ConvergenceView*>(windows[2]), "table")->model();
    QTRY_COMPARE(convergence.columnCount(), 12);
    QList<int> orders, magnitudes;
    for (int c = 1; c < convergence.columnCount(); ++c)
      (convergence.headerData(c, Qt::Horizontal).toString().contains("Порядок") ? orders
                                                                                : magnitudes)
          << c;
    QCOMPARE(orders.size(), 4);
    const int levels = convergence.rowCount();
    QVERIFY(levels >= 2);
    const QStringList shortCells = CellsOf(convergence, magnitudes, levels);
    QCOMPARE(shortCells.size(), magnitudes.size() * levels);
    QCOMPARE(NotIn(shortCells, kShort), QStringList());
    QCOMPARE(NotIn(CellsOf(convergence, orders, levels), kOrder), QStringList());
    const QStringList copied = CellsOf(convergence, magnitudes, levels, Qt::ToolTipRole);
    QCOMPARE(NotIn(copied, kFull), QStringList());
    QVERIFY2(WithExponent(copied) > 0, qPrintable(copied.join(' ')));
  }

  // The implicit method's errors are negative: the error chart's axis writes
  // them with the minus sign of its legend's formulas, as its saved picture
  // does; its labels follow each run, positional at N = 100, with exponents
  // at N = 20000.
  void negativeNumbersHaveTheMinusSignOfTheFormulas() {
    Run("100", "0,01");
    auto* view = qobject_cast<ErrorChartView*>(OpenByKey(*form, 1));
    QVERIFY(view != nullptr);
    QVERIFY(view->Curves()[0]->name().contains(QChar(0x2212)));  // "Y явный − Y точное"
    QStringList before;
    for (const QString n : {"100", "20000"}) {
      if (n != "100") Run(n, "0,01");
      QTRY_VERIFY(view->InputsText().contains("N = " + n));
      // The axis is laid out anew once the view has shown the run.
      QStringList shown, negative;
      const auto laidOut = [&] {
        shown = NumbersShownBy(*Named<QChartView>(*view, "chart"));
        negative = shown.filter(QRegularExpression(QStringLiteral("^[-\u2212]")));
        return negative.size() >= 2 && (WithExponent(negative) > 0) == (n == "20000");
      };
      QVERIFY2(QTest::qWaitFor(laidOut), qPrintable(n + ": " + shown.join(' ')));
      QCOMPARE(shown.filter(QRegularExpression(QStringLiteral("^-"))), QStringList());
      for (const QString& earlier : before)
        QVERIFY2(!shown.contains(earlier), qPrintable(earlier + " still among " + shown.join(' ')));
      before = negative;

      const QTemporaryDir folder;
      const QString svg = folder.filePath("errors.svg");
      view->ExportablePicture()->Save(svg);
      const QStringList saved = NumbersInSvg(svg);
      QCOMPARE(saved.filter(QRegularExpression(QStringLiteral("^-"))), QStringList());
      for (const QString& number : negative)
        QVERIFY2(saved.contains(number), qPrintable(number + " not among " + saved.join(' ')));
    }
  }
};

QObject* NewViewNumbersTest() { return new ViewNumbersTest; }

#include "ViewNumbersTest.moc"
