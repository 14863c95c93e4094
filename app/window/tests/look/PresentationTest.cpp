// The presentation mode: the colour rule for a projector, and the look it
// gives the main window and the views through F11, remembered, and taken back
// exactly.

#include <QGraphicsTextItem>
#include <QHeaderView>
#include <QScreen>
#include <QScrollBar>
#include <QSettings>
#include <QTableView>
#include <QTextBrowser>
#include <QToolTip>
#include <QtCharts/QAbstractAxis>
#include <QtCharts/QLegend>
#include <QtCharts/QLegendMarker>
#include <QtCharts/QLogValueAxis>
#include <QtTest/QtTest>
#include <cmath>
#include <map>
#include <vector>

#include "WindowTestSupport.h"
#include "WindowTests.h"
#include "experiment/Curves.h"
#include "window/chart/ChartPresentation.h"
#include "window/chart/CurveLook.h"
#include "window/chart/CurveTooltip.h"
#include "window/common/WindowFit.h"
#include "window/look/HelpWindow.h"
#include "window/look/PresentationMode.h"
#include "window/views/ConvergenceView.h"
#include "window/views/CopyableTableView.h"

namespace {

// What the look of a chart is made of.
struct ChartLook {
  QFont title, legend;
  std::vector<QFont> axisLabels, axisTitles;
  std::vector<QPen> pens;
  std::vector<QColor> markers;

  bool operator==(const ChartLook& o) const {
    return title == o.title && legend == o.legend && axisLabels == o.axisLabels &&
           axisTitles == o.axisTitles && pens == o.pens && markers == o.markers;
  }
};

ChartLook LookOf(const QChart& chart) {
  ChartLook look{chart.titleFont(), chart.legend()->font(), {}, {}, {}, {}};
  for (const QAbstractAxis* axis : chart.axes()) {
    look.axisLabels.push_back(axis->labelsFont());
    look.axisTitles.push_back(axis->titleFont());
  }
  for (QAbstractSeries* series : chart.series()) {
    if (const auto* line = qobject_cast<const QXYSeries*>(series)) look.pens.push_back(line->pen());
    for (const QLegendMarker* marker : chart.legend()->markers(series))
      look.markers.push_back(marker->brush().color());
  }
  return look;
}

// The main window's look: its chart, the captions' fonts and places.
struct FormLook {
  ChartLook chart;
  QFont caption2, caption3;
  QRect place2, place3;
  bool operator==(const FormLook& o) const {
    return chart == o.chart && caption2 == o.caption2 && caption3 == o.caption3 &&
           place2 == o.place2 && place3 == o.place3;
  }
};

FormLook LookOf(const TForm1& form) {
  return {LookOf(*form.Chart1->chart()), form.Label2->font(), form.Label3->font(),
          form.Label2->geometry(), form.Label3->geometry()};
}

// A view's look: its fonts, its tables' headers and rows, its charts.
struct ViewLook {
  QFont font;
  std::vector<QFont> headers;
  std::vector<int> rowHeights;
  std::vector<ChartLook> charts;
  bool operator==(const ViewLook& o) const {
    return font == o.font && headers == o.headers && rowHeights == o.rowHeights &&
           charts == o.charts;
  }
};

ViewLook LookOf(const QWidget& window) {
  ViewLook look{window.font(), {}, {}, {}};
  for (const QHeaderView* header : window.findChildren<QHeaderView*>()) {
    look.headers.push_back(header->font());
    look.rowHeights.push_back(header->defaultSectionSize());
  }
  for (const QChartView* view : window.findChildren<QChartView*>())
    look.charts.push_back(LookOf(*view->chart()));
  return look;
}

qreal PointSize(const QFont& font) { return QFontInfo(font).pointSizeF(); }

bool Presenting(const TForm1& form) { return PartOf<PresentationMode>(form).IsOn(); }

// The least pixel size of a text read from the back of a room, on a screen
// 1920 x 1080 as a projector shows it.
constexpr int kReadablePixels = 20;

int Pixels(const QFont& font) { return QFontInfo(font).pixelSize(); }

QString Describe(const QRect& r) {
  return QString("%1 x %2 at %3, %4").arg(r.width()).arg(r.height()).arg(r.x()).arg(r.y());
}

QRect Available(const QWidget& window) { return window.screen()->availableGeometry(); }

// What a shown window covers, as the window system tells it.
QRect Outer(const QWidget& window) { return window.frameGeometry(); }

// Whether the window covers the screen's available area, within the pixel
// a fractional scale may round its edges to.
bool FillsTheScreen(const QWidget& window) {
  const QRect outer = Outer(window), available = Available(window);
  return qAbs(outer.left() - available.left()) <= 1 && qAbs(outer.top() - available.top()) <= 1 &&
         qAbs(outer.right() - available.right()) <= 1 &&
         qAbs(outer.bottom() - available.bottom()) <= 1;
}

// The texts of a chart cut short to an ellipsis.
QStringList ElidedTexts(const QChartView& view) {
  QStringList texts;
  for (const QGraphicsItem* item : view.scene()->items())
    if (const auto* text = dynamic_cast<const QGraphicsTextItem*>(item))
      if (text->isVisible() && (text->toPlainText().endsWith(QLatin1String("...")) ||
                                text->toPlainText().endsWith(QChar(0x2026))))
        texts << text->toPlainText();
  return texts;
}

// The texts of a chart smaller than kReadablePixels, each with its size.
QStringList SmallTexts(const QChart& chart) {
  QStringList small;
  const auto check = [&small](const QString& what, const QFont& font) {
    if (Pixels(font) < kReadablePixels) small << QString("%1 %2 px").arg(what).arg(Pixels(font));
  };
  check("title", chart.titleFont());
  if (chart.legend()->isVisible()) check("legend", chart.legend()->font());
  for (const QAbstractAxis* axis : chart.axes()) {
    check("labels of " + axis->titleText(), axis->labelsFont());
    check("title " + axis->titleText(), axis->titleFont());
  }
  return small;
}

// The tables of a window whose columns are wider than their viewport: some
// column is out of sight or cut short.
QStringList TablesLackingRoom(const QWidget& window) {
  QStringList lacking;
  for (QTableView* table : window.findChildren<QTableView*>()) {
    if (!table->isVisible()) continue;
    const QHeaderView& columns = *table->horizontalHeader();
    const QAbstractItemView& cells = *table;
    int needed = 0;
    for (int c = 0; c < columns.count(); ++c)
      needed += std::max(columns.sectionSizeHint(c), cells.sizeHintForColumn(c));
    if (needed > table->viewport()->width())
      lacking << QString("%1 columns need %2 of %3")
                     .arg(columns.count())
                     .arg(needed)
                     .arg(table->viewport()->width());
  }
  return lacking;
}

// The controls of the main window's column: its own children but the chart,
// the column's scroll bar and its windows.
QList<QWidget*> ColumnControls(const TForm1& form) {
  QList<QWidget*> controls;
  for (QWidget* child : form.findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly))
    if (child != form.Chart1 && !child->isWindow() && qobject_cast<QScrollBar*>(child) == nullptr)
      controls << child;
  return controls;
}

QString NameOf(const QWidget& control) {
  if (const auto* label = qobject_cast<const QLabel*>(&control)) return label->text();
  if (const auto* button = qobject_cast<const QAbstractButton*>(&control)) return button->text();
  if (const auto* edit = qobject_cast<const QLineEdit*>(&control)) return "edit " + edit->text();
  return control.metaObject()->className();
}

// The main window's children as they stand: place and font.
std::map<QWidget*, std::pair<QRect, QFont>> Controls(const TForm1& form) {
  std::map<QWidget*, std::pair<QRect, QFont>> controls;
  for (QWidget* child : form.findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly))
    if (!child->isWindow()) controls[child] = {child->geometry(), child->font()};
  return controls;
}

// The help window once F1 has opened it.
HelpWindow* ShownHelp() {
  for (QWidget* widget : QApplication::topLevelWidgets())
    if (auto* help = qobject_cast<HelpWindow*>(widget); help != nullptr && help->isVisible())
      return help;
  return nullptr;
}

// The context menu of `widget`, as the Menu key asks for it.
void OpenContextMenu(QWidget& widget) {
  const QPoint at(2, 2);
  QContextMenuEvent menuKey(QContextMenuEvent::Keyboard, at, widget.mapToGlobal(at));
  QApplication::sendEvent(&widget, &menuKey);
}

// What a dialog, a menu or a tooltip showed: its text's size, where it lay.
struct ShownPopup {
  QString kind;
  int pixels;
  QRect outer;
};

// Notes each modal dialog as it shows and closes it: a message box with its
// OK button, any other dialog cancelled; and the menu that pops up, closed.
class PopupInspector : public QObject {
 public:
  PopupInspector() {
    connect(&timer_, &QTimer::timeout, this, &PopupInspector::Inspect);
    timer_.start(5);
  }
  QList<ShownPopup> shown;

  bool Saw(const char* kind) const {
    return std::any_of(shown.begin(), shown.end(),
                       [kind](const ShownPopup& p) { return p.kind == QLatin1String(kind); });
  }

 private:
  void Inspect() {
    if (auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        menu != nullptr && menu->isVisible()) {
      shown.append({"menu", Pixels(menu->font()), Outer(*menu)});
      menu->close();
      return;
    }
    auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
    if (dialog == nullptr || !dialog->isVisible()) return;
    if (auto* box = qobject_cast<QMessageBox*>(dialog)) {
      shown.append({"message box", Pixels(box->font()), Outer(*box)});
      QTest::mouseClick(box->button(QMessageBox::Ok), Qt::LeftButton);
      return;
    }
    shown.append({qobject_cast<QFileDialog*>(dialog) != nullptr ? "file dialog" : "dialog",
                  Pixels(dialog->font()), Outer(*dialog)});
    dialog->reject();
  }

  QTimer timer_;
};

// The hue of a colour in degrees, as QColor has it (-1 for a grey).
qreal Hue(const QColor& colour) { return colour.hsvHueF() * 360; }

}  // namespace

class PresentationTest : public QObject {
  Q_OBJECT

 private:
  std::unique_ptr<TForm1> form;

 private slots:
  void init() {
    QSettings().clear();
    form = ShownForm();
  }
  void cleanup() { form.reset(); }

  // A row for each of kOwnWindows and one for the guide, its index in the
  // column "window".
  static void AddPresentedWindowRows() {
    AddOwnWindowRows();
    QTest::newRow("Справка F1") << int(kOwnWindows.size());
  }

  // After a run and F11, the window of the row opened by its key, as it
  // shows; null when it did not open.
  QWidget* OpenPresented(int window) {
    RunWithSteps(*form, "100");
    if (!Activate(*form)) return nullptr;
    Press(*form, Qt::Key_F11);
    if (!QTest::qWaitFor([this] { return FillsTheScreen(*form); })) return nullptr;
    if (window < int(kOwnWindows.size())) return OpenByKey(*form, std::size_t(window));
    if (!Activate(*form)) return nullptr;
    Press(*form, Qt::Key_F1);
    QWidget* help = ShownHelp();
    return help != nullptr && QTest::qWaitForWindowExposed(help) ? help : nullptr;
  }

  // Each curve's colour in a presentation: a contrast of at least 3:1 on
  // white, the hue and saturation kept; those that had the contrast keep
  // their colour, the others are darkened only as far as it takes.
  void projectedColoursKeepTheHueAndReachTheContrast_data() {
    QTest::addColumn<int>("curve");
    QTest::addColumn<bool>("darkened");
    const bool darkened[] = {false, false, true, false, true, false};
    for (std::size_t c = 0; c < kCurves.size(); ++c)
      QTest::newRow(kCurves[c].csvColumn.data()) << int(c) << darkened[c];
  }
  void projectedColoursKeepTheHueAndReachTheContrast() {
    QFETCH(int, curve);
    QFETCH(bool, darkened);
    const CurveDescription& description = kCurves[std::size_t(curve)];
    const QColor designed = ColourOf(description);
    const QColor projected = ColourOf(description, Look::Presentation);
    QCOMPARE(projected, ProjectedColour(designed));
    QVERIFY2(ContrastAgainstWhite(projected) >= kProjectedContrast,
             qPrintable(QString::number(ContrastAgainstWhite(projected))));
    QCOMPARE(ContrastAgainstWhite(designed) < kProjectedContrast, darkened);
    QCOMPARE(projected != designed, darkened);
    if (!darkened) return;
    QVERIFY(projected.value() < designed.value());
    QVERIFY2(qAbs(Hue(projected) - Hue(designed)) <= 2,
             qPrintable(QString("%1 -> %2").arg(Hue(designed)).arg(Hue(projected))));
    QVERIFY(qAbs(projected.saturation() - designed.saturation()) <= 3);
    // One step lighter would not reach the contrast.
    const QColor lighter =
        QColor::fromHsv(projected.hsvHue(), projected.hsvSaturation(), projected.value() + 2);
    QVERIFY(ContrastAgainstWhite(lighter) < kProjectedContrast);
  }

  void theRuleMeasuresContrastAsWcagDoes_data() {
    QTest::addColumn<QColor>("colour");
    QTest::addColumn<double>("contrast");
    QTest::newRow("white") << QColor(255, 255, 255) << 1.0;
    QTest::newRow("black") << QColor(0, 0, 0) << 21.0;
    QTest::newRow("yellow") << QColor(255, 255, 0) << 1.07;
    QTest::newRow("red") << QColor(255, 0, 0) << 4.0;
    QTest::newRow("blue") << QColor(0, 0, 255) << 8.59;
  }
  void theRuleMeasuresContrastAsWcagDoes() {
    QFETCH(QColor, colour);
    QFETCH(double, contrast);
    QVERIFY2(qAbs(ContrastAgainstWhite(colour) - contrast) < 0.01,
             qPrintable(QString::number(ContrastAgainstWhite(colour))));
  }

  // F11 turns the look of the main window on: wider lines, the yellow
  // darker in the chart, the legend and the tooltip, larger text; F11 again
  // gives back exactly what was designed.
  void f11PresentsAndTakesBackTheMainWindow() {
    RunWithSteps(*form, "10");
    const FormLook designed = LookOf(*form);
    const QRect designedPlace = form->geometry();
    QVERIFY(!Presenting(*form));
    QVERIFY(Activate(*form));
    Press(*form, Qt::Key_F11);
    QVERIFY(Presenting(*form));
    QTRY_VERIFY2(FillsTheScreen(*form), qPrintable(Describe(Outer(*form))));
    QVERIFY(MenuAction(*form, "Режим презентации")->isChecked());
    QCOMPARE(QSettings().value(PresentationMode::kPresentationKey).toBool(), true);

    const FormLook presented = LookOf(*form);
    QLegend& legend = *form->Chart1->chart()->legend();
    for (std::size_t s = 0; s < kCurves.size(); ++s) {
      const QPen pen = AllSeries(*form)[s]->pen();
      QCOMPARE(pen.widthF(), designed.chart.pens[s].widthF() + kPresentedExtraWidth);
      QCOMPARE(pen.color(), ColourOf(kCurves[s], Look::Presentation));
      QCOMPARE(pen.style(), designed.chart.pens[s].style());
      QCOMPARE(legend.markers(AllSeries(*form)[s]).first()->brush().color(), pen.color());
    }
    QVERIFY(ContrastAgainstWhite(form->Series3->pen().color()) >= kProjectedContrast);
    QVERIFY(PointSize(presented.chart.title) > PointSize(designed.chart.title));
    QVERIFY(PointSize(presented.chart.legend) > PointSize(designed.chart.legend));
    for (std::size_t a = 0; a < designed.chart.axisLabels.size(); ++a)
      QVERIFY(PointSize(presented.chart.axisLabels[a]) > PointSize(designed.chart.axisLabels[a]));
    // The captions larger, within the window, above the row below them as
    // designed.
    for (const auto& [before, after, label] :
         {std::tuple{designed.caption2, presented.caption2, form->Label2},
          std::tuple{designed.caption3, presented.caption3, form->Label3}}) {
      QVERIFY2(after.pixelSize() > before.pixelSize(), qPrintable(label->text()));
      QVERIFY(label->geometry().right() < form->width());
      QVERIFY(!label->text().isEmpty());
    }
    // Their bottoms where the column, scaled with the window, puts them:
    // within the rounding of their text's height in the column's font.
    const qreal column = PartOf<PresentationMode>(*form).ColumnScale();
    QVERIFY(column > 1);
    for (const auto& [before, after] : {std::pair{designed.place2, presented.place2},
                                        std::pair{designed.place3, presented.place3}})
      QVERIFY2(qAbs(after.bottom() + 1 - column * (before.bottom() + 1)) <= 3,
               qPrintable(QString("%1 for %2 scaled by %3")
                              .arg(after.bottom())
                              .arg(before.bottom())
                              .arg(column)));
    QVERIFY(presented.place3.top() > form->CheckBox5->geometry().bottom());
    // The tooltip's title in the curve's colour, larger.
    const QPoint onYExact = ViewportPointOf(*form, form->Series3->at(5), form->Series3);
    const CurveTooltip& tooltip = PartOf<CurveTooltip>(*form);
    const QString shown = tooltip.Shown(tooltip.TextAt(onYExact));
    QVERIFY2(shown.contains(form->Series3->pen().color().name()) && shown.contains("Y точное") &&
                 shown.contains("font-size"),
             qPrintable(shown));

    Press(*form, Qt::Key_F11);
    QVERIFY(!Presenting(*form));
    QTRY_COMPARE(form->geometry(), designedPlace);
    QVERIFY(LookOf(*form) == designed);
    QCOMPARE(tooltip.Shown(tooltip.TextAt(onYExact)), tooltip.TextAt(onYExact));
    QCOMPARE(QSettings().value(PresentationMode::kPresentationKey).toBool(), false);
  }

  // Presented at its designed size (the user has restored the maximized
  // window), the window keeps its designed column and the captions grow
  // within it, their bottoms where they were.
  void atTheDesignedSizeTheCaptionsKeepTheirBottoms() {
    RunWithSteps(*form, "10");
    const FormLook designed = LookOf(*form);
    const QRect designedPlace = form->geometry();
    MenuAction(*form, "Режим презентации")->trigger();
    QTRY_VERIFY(FillsTheScreen(*form));
    form->showNormal();
    QTRY_COMPARE(form->geometry(), designedPlace);
    QVERIFY(Presenting(*form));
    QCOMPARE(PartOf<PresentationMode>(*form).ColumnScale(), 1.0);
    const FormLook presented = LookOf(*form);
    QVERIFY(presented.caption2.pixelSize() > designed.caption2.pixelSize());
    QVERIFY(presented.caption3.pixelSize() > designed.caption3.pixelSize());
    QCOMPARE(presented.place2.bottom(), designed.place2.bottom());
    QCOMPARE(presented.place3.bottom(), designed.place3.bottom());
    QCOMPARE(form->Edit1->geometry(), QRect(800, 32, 105, 39));
    // Off, the window is left at the size the user gave it, as designed.
    MenuAction(*form, "Режим презентации")->trigger();
    QCOMPARE(form->geometry(), designedPlace);
    QVERIFY(LookOf(*form) == designed);
  }

  // A window lower than designed, presented and given back its size while
  // presenting, from its column grown with the screen: the column shrinks its
  // gaps as it does as designed, each control in the window without
  // scrolling and none over another, and so after the mode.
  void aPresentedWindowGivenBackALowSizeShowsItsColumnWhole() {
    RunWithSteps(*form, "10");
    form->resize(form->width(), 500);
    QTRY_COMPARE(form->height(), 500);
    MenuAction(*form, "Режим презентации")->trigger();
    QTRY_VERIFY(FillsTheScreen(*form));
    QVERIFY(PartOf<PresentationMode>(*form).ColumnScale() > 1);
    form->showNormal();
    QTRY_COMPARE(form->height(), 500);
    for (const bool presented : {true, false}) {
      if (!presented) MenuAction(*form, "Режим презентации")->trigger();
      QCOMPARE(Presenting(*form), presented);
      QCOMPARE(PartOf<PresentationMode>(*form).ColumnScale(), 1.0);
      QVERIFY(!Named<QScrollBar>(*form, "columnScrollBar")->isVisible());
      const QList<QWidget*> column = ColumnControls(*form);
      for (QWidget* control : column) {
        const QString name = (presented ? "presented: " : "as designed: ") + NameOf(*control) +
                             QString(" at %1 of %2").arg(control->y()).arg(form->height());
        QVERIFY2(form->rect().contains(control->geometry()), qPrintable(name));
        for (QWidget* other : column)
          QVERIFY2(other == control || !other->geometry().intersects(control->geometry()),
                   qPrintable(name + " and " + NameOf(*other)));
      }
    }
  }

  // F11 maximizes the main window to the screen's available area, the chart
  // taking the room the column leaves it; F11 again gives back the size and
  // place the window had, every control where it was and as it was.
  void f11FillsTheScreenAndGivesTheWindowBack() {
    RunWithSteps(*form, "4");  // the error captions at their widest
    const QRect place = form->geometry();
    const auto before = Controls(*form);
    QVERIFY(Activate(*form));
    Press(*form, Qt::Key_F11);
    QTRY_VERIFY2(FillsTheScreen(*form), qPrintable(Describe(Outer(*form))));
    const QRect chart = form->Chart1->geometry();
    const QRect chartBefore = before.at(form->Chart1).first;
    QVERIFY2(chart.width() >= chartBefore.width(), qPrintable(Describe(chart)));
    QCOMPARE(form->height() - chart.bottom(), place.height() - chartBefore.bottom());
    for (const QWidget* control : ColumnControls(*form))
      QVERIFY2(control->x() > chart.right(), qPrintable(NameOf(*control)));

    Press(*form, Qt::Key_F11);
    QTRY_COMPARE(form->geometry(), place);
    for (const auto& [control, placeAndFont] : before) {
      QCOMPARE(control->geometry(), placeAndFont.first);
      QCOMPARE(control->font(), placeAndFont.second);
    }
  }

  // On a screen 1920 x 1080 the column of controls grows with the maximized
  // window: places, sizes and texts alike, at the window's right edge, as
  // high as the window, none over another or over the chart.
  void theColumnGrowsWithTheWindow() {
    RunWithSteps(*form, "4");
    const auto designed = Controls(*form);
    MenuAction(*form, "Режим презентации")->trigger();
    QTRY_VERIFY(FillsTheScreen(*form));
    QVERIFY(PartOf<PresentationMode>(*form).ColumnScale() > 1);
    const QRect client = form->rect();
    const QList<QWidget*> column = ColumnControls(*form);
    for (QWidget* control : column) {
      const QString name = NameOf(*control);
      QVERIFY2(client.contains(control->geometry()), qPrintable(name));
      QVERIFY2(control->x() > form->Chart1->geometry().right(), qPrintable(name));
      QVERIFY2(Pixels(control->font()) > Pixels(designed.at(control).second), qPrintable(name));
      QVERIFY2(control->width() > designed.at(control).first.width(), qPrintable(name));
      for (QWidget* other : column)
        QVERIFY2(other == control || !other->geometry().intersects(control->geometry()),
                 qPrintable(name + " and " + NameOf(*other)));
    }
    QVERIFY(form->Button2->geometry().bottom() > client.height() * 9 / 10);
    QVERIFY(form->Label2->geometry().right() > client.width() - 60);
  }

  // Started with the mode remembered, the window fills the screen from the
  // start and, the mode turned off, takes the place, size and look it starts
  // with as designed.
  void theRememberedModeFillsTheScreenFromTheStart() {
    const QRect place = form->geometry();
    // The form's children in the order it makes them.
    QList<QRect> started{form->Chart1->geometry()};
    for (const QWidget* control : ColumnControls(*form)) started << control->geometry();
    MenuAction(*form, "Режим презентации")->trigger();
    form = ShownForm();
    QVERIFY(Presenting(*form));
    QTRY_VERIFY2(FillsTheScreen(*form), qPrintable(Describe(Outer(*form))));
    MenuAction(*form, "Режим презентации")->trigger();
    QTRY_COMPARE(form->geometry(), place);
    QList<QRect> after{form->Chart1->geometry()};
    for (const QWidget* control : ColumnControls(*form)) after << control->geometry();
    QCOMPARE(after, started);
  }

  // On a screen 1920 x 1080 every text of the presented main window can be
  // read from the back of a room: the chart's title, legend and axes, the
  // check boxes, the captions, the fields and the buttons; no control's text
  // is cut short.
  void everyTextOfThePresentedMainWindowIsReadable() {
    MenuAction(*form, "Режим презентации")->trigger();
    QTRY_VERIFY(FillsTheScreen(*form));
    RunWithSteps(*form, "4");
    const QStringList small = SmallTexts(*form->Chart1->chart());
    QVERIFY2(small.isEmpty(), qPrintable(small.join(", ")));
    QCOMPARE(ElidedTexts(*form->Chart1), QStringList());
    for (const QWidget* control : ColumnControls(*form)) {
      const QString name = NameOf(*control);
      QVERIFY2(Pixels(control->font()) >= kReadablePixels,
               qPrintable(QString("%1: %2 px").arg(name).arg(Pixels(control->font()))));
      if (qobject_cast<const QLineEdit*>(control) == nullptr)
        QVERIFY2(control->sizeHint().width() <= control->width(),
                 qPrintable(QString("%1: %2 of %3 px")
                                .arg(name)
                                .arg(control->sizeHint().width())
                                .arg(control->width())));
    }
  }

  // F11, then each view, the values table or the guide: each opens larger,
  // wholly on the screen, and stays so when the mode is turned off and on
  // again in it.
  void everyPresentedWindowLiesOnTheScreen_data() { AddPresentedWindowRows(); }
  void everyPresentedWindowLiesOnTheScreen() {
    QFETCH(int, window);
    QWidget* shown = OpenPresented(window);
    QVERIFY(shown != nullptr);
    for (const bool again : {false, true}) {
      const QString when = again ? "turned off and on again: " : "";
      QTRY_VERIFY2(Available(*shown).contains(Outer(*shown)),
                   qPrintable(when + Describe(Outer(*shown))));
      QVERIFY2(Outer(*shown).height() > Available(*shown).height() * 3 / 4,
               qPrintable(when + Describe(Outer(*shown))));
      if (again) break;
      QVERIFY(Activate(*shown));
      Press(*shown, Qt::Key_F11);
      QTRY_VERIFY(!FillsTheScreen(*form));
      QVERIFY(Activate(*shown));
      Press(*shown, Qt::Key_F11);
      QTRY_VERIFY(FillsTheScreen(*form));
    }
  }

  // On a screen 1920 x 1080 the text of each presented view, of the values
  // table and of the guide can be read from the back of a room (at least 20
  // px), every column of its tables is in sight and none of its charts' texts
  // is cut short.
  void everyPresentedWindowIsReadable_data() { AddPresentedWindowRows(); }
  void everyPresentedWindowIsReadable() {
    QFETCH(int, window);
    QWidget* shown = OpenPresented(window);
    QVERIFY(shown != nullptr);
    QVERIFY2(Pixels(shown->font()) >= kReadablePixels,
             qPrintable(QString::number(Pixels(shown->font()))));
    for (const QHeaderView* header : shown->findChildren<QHeaderView*>())
      QVERIFY(!header->isVisible() || Pixels(header->font()) >= kReadablePixels);
    QTRY_COMPARE(TablesLackingRoom(*shown), QStringList());
    for (const QChartView* chart : shown->findChildren<QChartView*>()) {
      if (!chart->isVisible()) continue;
      const QStringList small = SmallTexts(*chart->chart());
      QVERIFY2(small.isEmpty(), qPrintable(small.join(", ")));
      QTRY_COMPARE(ElidedTexts(*chart), QStringList());
    }
    if (const auto* help = qobject_cast<const HelpWindow*>(shown))
      QVERIFY(Pixels(Named<QTextBrowser>(*help, "browser")->font()) >= kReadablePixels);
  }

  // Richardson's four columns in a presented convergence view on a screen
  // 1920 x 1080: the window stays on the screen and its text readable, the
  // table scrolling sideways to its last column where the screen has no room
  // for all twelve.
  void richardsonsColumnsKeepThePresentedTextReadable() {
    auto* view = qobject_cast<ConvergenceView*>(OpenPresented(2));
    QVERIFY(view != nullptr);
    QTest::mouseClick(Named<QCheckBox>(*view, "richardsonBox"), Qt::LeftButton);
    QCOMPARE(Named<CopyableTableView>(*view, "table")->model()->columnCount(), 12);
    QTRY_VERIFY2(Available(*view).contains(Outer(*view)), qPrintable(Describe(Outer(*view))));
    QVERIFY2(Pixels(view->font()) >= kReadablePixels,
             qPrintable(QString::number(Pixels(view->font()))));
    QTableView& table = *Named<CopyableTableView>(*view, "table");
    const int last = table.model()->columnCount() - 1;
    table.scrollTo(table.model()->index(0, last));
    QVERIFY(table.columnViewportPosition(last) >= 0);
    QVERIFY(table.columnViewportPosition(last) + table.columnWidth(last) <=
            table.viewport()->width());
    // Without them every column shows again, in the text as large as before.
    const int before = Pixels(view->font());
    QTest::mouseClick(Named<QCheckBox>(*view, "richardsonBox"), Qt::LeftButton);
    QTRY_COMPARE(TablesLackingRoom(*view), QStringList());
    QVERIFY(Pixels(view->font()) >= before);
  }

  // The presented convergence chart keeps a height in which each decade of
  // its logarithmic axis has room for its label in the presented font, as
  // the view opens and at the least height it takes, the view on the screen;
  // the table above it scrolls instead.
  void thePresentedConvergenceChartKeepsRoomForEachDecade_data() {
    QTest::addColumn<bool>("lowest");
    QTest::newRow("as opened") << false;
    QTest::newRow("at its least height") << true;
  }
  void thePresentedConvergenceChartKeepsRoomForEachDecade() {
    QFETCH(bool, lowest);
    auto* view = qobject_cast<ConvergenceView*>(OpenPresented(2));
    QVERIFY(view != nullptr);
    QTest::mouseClick(Named<QCheckBox>(*view, "richardsonBox"), Qt::LeftButton);
    if (lowest) view->resize(view->width(), 1);
    QTRY_VERIFY(Named<QChartView>(*view, "chart")->height() >=
                Named<QChartView>(*view, "chart")->minimumHeight());
    QTRY_VERIFY2(Available(*view).contains(Outer(*view)), qPrintable(Describe(Outer(*view))));
    QCoreApplication::processEvents();
    const QChart& chart = *Named<QChartView>(*view, "chart")->chart();
    const QList<QAbstractAxis*> vertical = chart.axes(Qt::Vertical);
    QVERIFY(!vertical.isEmpty());
    const auto* axis = qobject_cast<const QLogValueAxis*>(vertical.first());
    QVERIFY(axis != nullptr);
    const double decades = std::log10(axis->max() / axis->min());
    const qreal label = QFontMetricsF(axis->labelsFont()).height();
    QVERIFY(decades > 8);
    QVERIFY2(chart.plotArea().height() / decades >= 1.5 * label,
             qPrintable(QString("%1 px a decade for labels %2 px high")
                            .arg(chart.plotArea().height() / decades)
                            .arg(label)));
    QCOMPARE(ElidedTexts(*Named<QChartView>(*view, "chart")), QStringList());
  }

  // A view opened as designed grows in the mode, wholly on the screen, and
  // takes back its size and place when the mode ends; closed in the mode it
  // remembers the size and place it has as designed.
  void aViewGivesBackItsSizeAndPlace_data() { AddOwnWindowRows(); }
  void aViewGivesBackItsSizeAndPlace() {
    QFETCH(int, window);
    RunWithSteps(*form, "100");
    ViewWindow* view = OpenByKey(*form, std::size_t(window));
    QVERIFY(view != nullptr);
    const QRect designedPlace = view->geometry();
    const QByteArray remembered = view->saveGeometry();
    QVERIFY(Activate(*view));
    Press(*view, Qt::Key_F11);
    QVERIFY(view->Presents());
    QTRY_VERIFY2(Outer(*view).height() > Available(*view).height() * 3 / 4,
                 qPrintable(Describe(Outer(*view))));
    QVERIFY2(Available(*view).contains(Outer(*view)), qPrintable(Describe(Outer(*view))));
    QVERIFY(view->width() >= designedPlace.width() && view->height() >= designedPlace.height());
    QVERIFY(Activate(*view));
    Press(*view, Qt::Key_F11);
    QVERIFY(!view->Presents());
    QTRY_COMPARE(view->geometry(), designedPlace);

    QVERIFY(Activate(*view));
    Press(*view, Qt::Key_F11);
    QTRY_VERIFY(Outer(*view).height() > Available(*view).height() * 3 / 4);
    view->close();
    QCOMPARE(QSettings().value(view->GeometryKey()).toByteArray(), remembered);
    MenuAction(*form, "Режим презентации")->trigger();
  }

  // A view's size and place remembered from an earlier session, first
  // opened in the mode: it grows from them and takes them back when the mode
  // ends.
  void aRememberedPlaceIsWhereAPresentedViewComesBackTo_data() { AddOwnWindowRows(); }
  void aRememberedPlaceIsWhereAPresentedViewComesBackTo() {
    QFETCH(int, window);
    RunWithSteps(*form, "100");
    ViewWindow* view = OpenByKey(*form, std::size_t(window));
    QVERIFY(view != nullptr);
    // Somewhere the view would not open by itself, in the middle of the
    // screen, clear of its edges, where restoring may nudge a window; a
    // little larger than the least size of its designed text, less than that
    // of its presented text.
    const QRect available = Available(*view);
    const QSize size = view->minimumSizeHint().expandedTo(QSize(520, 360)) + QSize(40, 40);
    const QRect remembered(
        available.center() - QPoint(size.width() / 2, size.height() / 2) + QPoint(37, 41), size);
    view->move(remembered.topLeft());
    view->resize(remembered.size());
    view->close();
    form = ShownForm();
    RunWithSteps(*form, "100");
    QVERIFY(Activate(*form));
    Press(*form, Qt::Key_F11);
    QTRY_VERIFY(FillsTheScreen(*form));
    view = OpenByKey(*form, std::size_t(window));
    QVERIFY(view != nullptr);
    QVERIFY(view->Presents());
    QTRY_VERIFY2(Outer(*view).height() > Available(*view).height() * 3 / 4,
                 qPrintable(Describe(Outer(*view))));
    QVERIFY(Activate(*view));
    Press(*view, Qt::Key_F11);
    QVERIFY(!view->Presents());
    QTRY_COMPARE(view->pos(), remembered.topLeft());
    QCOMPARE(view->size(), remembered.size());
  }

  // Dialogs, menus and tooltips over a presented window are as large as its
  // text and lie on the screen; over a window as designed they keep the
  // application's own font.
  void popupsOverAPresentedWindowAreEnlarged_data() {
    QTest::addColumn<bool>("presented");
    QTest::newRow("as designed") << false;
    QTest::newRow("presented") << true;
  }
  void popupsOverAPresentedWindowAreEnlarged() {
    QFETCH(bool, presented);
    if (presented) {
      MenuAction(*form, "Режим презентации")->trigger();
      QTRY_VERIFY(FillsTheScreen(*form));
    }
    const auto check = [presented](const ShownPopup& popup) {
      const QString what =
          QString("%1: %2 px, %3").arg(popup.kind).arg(popup.pixels).arg(Describe(popup.outer));
      if (presented)
        QVERIFY2(popup.pixels >= kReadablePixels, qPrintable(what));
      else
        QVERIFY2(popup.pixels == Pixels(QApplication::font()), qPrintable(what));
      QVERIFY2(QGuiApplication::primaryScreen()->availableGeometry().contains(popup.outer),
               qPrintable(what));
    };
    PopupInspector inspector;
    form->Edit1->setText("10");
    QTest::mouseClick(form->Button1, Qt::LeftButton);
    QCOMPARE(inspector.shown.size(), 4);  // the run's message boxes
    QVERIFY(Activate(*form));
    OpenContextMenu(*form->Chart1);
    QTRY_VERIFY(inspector.Saw("menu"));
    QVERIFY(Activate(*form));
    Press(*form, Qt::CTRL | Qt::Key_S);  // the chart's file dialog
    QTRY_VERIFY(inspector.Saw("file dialog"));
    // In a view: its context menu and its chart's file dialog.
    ViewWindow* errors = OpenByKey(*form, 1);
    QVERIFY(errors != nullptr);
    const QList<ShownPopup> ofTheMainWindow = inspector.shown;
    QVERIFY(Activate(*errors));
    OpenContextMenu(*errors);
    QTRY_COMPARE(inspector.shown.size(), ofTheMainWindow.size() + 1);
    QVERIFY(Activate(*errors));
    Press(*errors, Qt::CTRL | Qt::Key_S);
    QTRY_COMPARE(inspector.shown.size(), ofTheMainWindow.size() + 2);
    inspector.shown.clear();
    // A field's tooltip.
    QToolTip::showText(form->Edit1->mapToGlobal(QPoint(5, 5)), form->Edit1->toolTip(), form->Edit1);
    QTRY_VERIFY(QToolTip::isVisible());
    for (QWidget* widget : QApplication::topLevelWidgets())
      if (widget->windowType() == Qt::ToolTip && widget->isVisible())
        inspector.shown.append({"tooltip", Pixels(widget->font()), Outer(*widget)});
    QToolTip::hideText();
    QCOMPARE(inspector.shown.size(), 1);
    inspector.shown = ofTheMainWindow + inspector.shown;
    for (const ShownPopup& popup : inspector.shown) check(popup);
    if (presented) MenuAction(*form, "Режим презентации")->trigger();
  }

  // "Различать линии" and a new run while presenting: the styles follow, and
  // off the window is as designed with them.
  void otherChoicesWhilePresentingStayWhenItEnds() {
    MenuAction(*form, "Режим презентации")->trigger();
    MenuAction(*form, "Различать линии")->trigger();
    RunWithSteps(*form, "20");
    QCOMPARE(form->Series1->pen().style(), Qt::DashLine);
    QCOMPARE(form->Series1->pen().widthF(), kDesignedLineWidth + kPresentedExtraWidth);
    MenuAction(*form, "Режим презентации")->trigger();
    QTRY_VERIFY(!FillsTheScreen(*form));
    const FormLook after = LookOf(*form);
    QSettings().setValue(PresentationMode::kPresentationKey, false);
    form = ShownForm();
    RunWithSteps(*form, "20");
    QVERIFY(LookOf(*form) == after);
  }

  // The mode is remembered: a new window starts in it, and so do its views.
  void theModeIsRememberedByTheNextWindow() {
    MenuAction(*form, "Режим презентации")->trigger();
    form = ShownForm();
    QVERIFY(Presenting(*form));
    QCOMPARE(form->Series3->pen().color(), ColourOf(CurveOf(Series::Series3), Look::Presentation));
    RunWithSteps(*form, "10");
    ViewWindow* errors = OpenByKey(*form, 1);
    QVERIFY(errors != nullptr);
    QVERIFY(errors->Presents());
    QVERIFY(PointSize(errors->font()) > PointSize(QApplication::font()));
  }

  // F11 works in every window; each view's text and charts take the look and
  // give it back exactly.
  void f11PresentsEveryView_data() { AddOwnWindowRows(); }
  void f11PresentsEveryView() {
    QFETCH(int, window);
    RunWithSteps(*form, "10");
    ViewWindow* view = OpenByKey(*form, std::size_t(window));
    QVERIFY(view != nullptr);
    const ViewLook designed = LookOf(*view);
    QVERIFY(Activate(*view));
    Press(*view, Qt::Key_F11);
    QVERIFY(Presenting(*form) && view->Presents());
    const ViewLook presented = LookOf(*view);
    QVERIFY(PointSize(presented.font) > PointSize(designed.font));
    for (std::size_t h = 0; h < designed.headers.size(); ++h) {
      QVERIFY(PointSize(presented.headers[h]) > PointSize(designed.headers[h]));
      QVERIFY(presented.rowHeights[h] >= designed.rowHeights[h]);
    }
    for (std::size_t c = 0; c < designed.charts.size(); ++c) {
      const ChartLook& before = designed.charts[c];
      const ChartLook& after = presented.charts[c];
      QVERIFY(PointSize(after.title) > PointSize(before.title));
      for (std::size_t p = 0; p < before.pens.size(); ++p) {
        QCOMPARE(after.pens[p].widthF(), before.pens[p].widthF() + kPresentedExtraWidth);
        QCOMPARE(after.pens[p].color(), ProjectedColour(before.pens[p].color()));
      }
    }
    QVERIFY(Activate(*view));
    Press(*view, Qt::Key_F11);
    QVERIFY(!Presenting(*form) && !view->Presents());
    QVERIFY(LookOf(*view) == designed);
  }

  // The text grows with the window's height, between a least and a greatest
  // scale of its design.
  void theTextGrowsWithTheWindow() {
    const qreal designedLegend = PointSize(form->Chart1->chart()->legend()->font());
    MenuAction(*form, "Режим презентации")->trigger();
    RunWithSteps(*form, "10");
    ViewWindow* results = OpenByKey(*form, 0);
    QVERIFY(results != nullptr);
    const qreal designedView = PointSize(QApplication::font());
    qreal lastLegend = 0, lastView = 0;
    for (const int height : {400, 600, 800, 1000}) {
      form->resize(form->width(), height);
      results->resize(results->width(), height);
      const qreal legend = PointSize(form->Chart1->chart()->legend()->font());
      const qreal view = PointSize(results->font());
      QVERIFY2(legend >= lastLegend && view >= lastView, qPrintable(QString::number(height)));
      QVERIFY(legend >= designedLegend * kLeastPresentationScale - 0.5);
      QVERIFY(legend <= designedLegend * kGreatestPresentationScale + 0.5);
      QVERIFY(view >= designedView * kLeastPresentationScale - 0.5);
      lastLegend = legend;
      lastView = view;
    }
    QVERIFY(lastLegend > designedLegend * kLeastPresentationScale + 1);
    QCOMPARE(PresentationScale(200), kLeastPresentationScale);
    QCOMPARE(PresentationScale(100000), kGreatestPresentationScale);
  }

  // The scale at both ends of its range of heights and a pixel beyond each:
  // the least up to the designed main window's height, then in proportion
  // to the height, up to the greatest at twice as high (as the two scales
  // stand to each other), and the greatest above.
  void theScaleEndsWhereItsRangeDoes_data() {
    QTest::addColumn<int>("height");
    QTest::addColumn<qreal>("scale");
    const int base = kPresentationBaseHeight;
    const int top = int(std::lround(base * kGreatestPresentationScale / kLeastPresentationScale));
    QCOMPARE(top, 2 * base);
    const auto proportional = [base](int height) {
      return kLeastPresentationScale * height / base;
    };
    QTest::newRow("one pixel high") << 1 << kLeastPresentationScale;
    QTest::newRow("a pixel below the design") << base - 1 << kLeastPresentationScale;
    QTest::newRow("as designed") << base << kLeastPresentationScale;
    QTest::newRow("a pixel above the design") << base + 1 << proportional(base + 1);
    QTest::newRow("a pixel below the greatest") << top - 1 << proportional(top - 1);
    QTest::newRow("at the greatest") << top << kGreatestPresentationScale;
    QTest::newRow("a pixel above the greatest") << top + 1 << kGreatestPresentationScale;
  }
  void theScaleEndsWhereItsRangeDoes() {
    QFETCH(int, height);
    QFETCH(qreal, scale);
    QCOMPARE(PresentationScale(height), scale);
    // Strictly inside the range, a pixel more is a larger scale.
    const qreal here = PresentationScale(height);
    if (here > kLeastPresentationScale && here < kGreatestPresentationScale) {
      QVERIFY(PresentationScale(height - 1) < here);
      QVERIFY(PresentationScale(height + 1) > here);
    }
  }
};

QObject* NewPresentationTest() { return new PresentationTest; }

#include "PresentationTest.moc"
