// The views as the table of views describes them (experiment/Views.h), a
// row at a time: the chart menu's item and its key, the window the key
// opens, its title and where its size and place are remembered, and the lab
// report's section on it. Each as written, and through a translation that
// marks every text with its context, so that what the window shows is seen
// to be the table's text translated where the table says.

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QSettings>
#include <QTranslator>
#include <QtTest/QtTest>
#include <algorithm>
#include <memory>
#include <optional>

#include "WindowTestSupport.h"
#include "WindowTests.h"
#include "experiment/Views.h"
#include "window/form/FormControls.h"
#include "window/form/Unit1.h"
#include "window/labreport/LabReportDocument.h"
#include "window/look/InterfaceLanguage.h"
#include "window/run/LastRun.h"
#include "window/views/ConvergenceView.h"
#include "window/views/ViewWindow.h"

namespace {

// Translates each text of the views' and the lab report's contexts to
// "[context] text"; leaves the others alone.
class MarkingTranslator : public QTranslator {
 public:
  bool isEmpty() const override { return false; }
  QString translate(const char* context, const char* sourceText, const char* /*disambiguation*/,
                    int /*n*/) const override {
    const QByteArray in(context);
    if (in != kViewsContext && in != "LabReport") return {};
    return QStringLiteral("[%1] %2").arg(QLatin1String(context), QString::fromUtf8(sourceText));
  }
};

// The top-level views that are shown.
QList<ViewWindow*> ShownViews() {
  QList<ViewWindow*> shown;
  for (QWidget* widget : QApplication::topLevelWidgets())
    if (auto* view = qobject_cast<ViewWindow*>(widget); view != nullptr && view->isVisible())
      shown << view;
  return shown;
}

}  // namespace

class ViewTableTest : public QObject {
  Q_OBJECT

  std::unique_ptr<TForm1> form;
  std::optional<MarkingTranslator> marking;

 private slots:
  void cleanup() {
    form.reset();
    if (marking) QCoreApplication::removeTranslator(&*marking);
    marking.reset();
  }

  void eachViewAsItsRowSays_data() {
    QTest::addColumn<int>("row");
    QTest::addColumn<bool>("marked");
    for (std::size_t r = 0; r < kViews.size(); ++r)
      for (const bool marked : {false, true})
        QTest::newRow(qPrintable(QStringLiteral("%1 %2").arg(QLatin1String(kViews[r].key),
                                                             marked ? "marked" : "as written")))
            << int(r) << marked;
  }
  void eachViewAsItsRowSays() {
    QFETCH(int, row);
    QFETCH(bool, marked);
    const ViewDescription& view = kViews.at(std::size_t(row));
    if (marked) {
      marking.emplace();
      QVERIFY(QCoreApplication::installTranslator(&*marking));
    }
    // The lab report's texts through Qt's translation, as the program has them.
    InstallInterfaceTranslation(InterfaceLanguage::Russian);
    const auto shown = [marked](const char* context, const char* text) {
      return marked ? QStringLiteral("[%1] %2").arg(QLatin1String(context), QString::fromUtf8(text))
                    : QString::fromUtf8(text);
    };
    form = ShownForm();
    RunWithSteps(*form, "10");

    // One item of the chart's menu has the row's key, and its text.
    const QKeySequence key = QKeySequence::fromString(QLatin1String(view.key));
    QCOMPARE(key.count(), 1);
    QList<QAction*> items;
    for (QAction* action : Named<QMenu>(*form, "chartMenu")->actions())
      if (action->shortcut() == key) items << action;
    QCOMPARE(items.size(), 1);
    QCOMPARE(items[0]->text(), shown(kViewsContext, view.menuText));

    // The key opens one window, titled as the row says; the values table's
    // title gives the run's N after it.
    QVERIFY(ShownViews().isEmpty());
    QVERIFY(Activate(*form));
    Press(*form, key[0]);
    QTRY_COMPARE(ShownViews().size(), 1);
    ViewWindow* opened = ShownViews().at(0);
    if (const auto* convergence = qobject_cast<const ConvergenceView*>(opened))
      QTRY_VERIFY(!convergence->StudyUnderWay());
    const QString title = shown(kViewsContext, view.title);
    QCOMPARE(opened->windowTitle(),
             view.view == View::ValuesTable ? title + QStringLiteral(" — N = 10") : title);
    // Its size and place remembered under the row's settings key once it closes.
    QCOMPARE(opened->GeometryKey(), QLatin1String(view.settingsKey));
    QVERIFY(!QSettings().contains(QLatin1String(view.settingsKey)));
    QVERIFY(opened->close());
    QVERIFY(QSettings().contains(QLatin1String(view.settingsKey)));
    QSettings().remove(QLatin1String(view.settingsKey));

    // The lab report's section on the view, headed as the row says, once;
    // none on a view that has no heading.
    const std::shared_ptr<const RunResults> results = PartOf<LastRun>(*form).Results();
    QVERIFY(results != nullptr);
    const LabReportDocument document = LabReportOf(*form, *results, QStringLiteral("1"));
    QStringList headings;
    for (const LabReportSection& section : document.Report().sections)
      headings << QString::fromStdString(section.heading);
    const QString html = QString::fromUtf8(document.Html());
    if (view.heading == nullptr) {
      QVERIFY2(!headings.contains(shown("LabReport", view.title)), qPrintable(headings.join('|')));
      return;
    }
    const QString heading = shown("LabReport", view.heading);
    QCOMPARE(headings.count(heading), 1);
    const auto number = headings.indexOf(heading) + 1;
    QVERIFY2(html.contains(QStringLiteral("%1. %2").arg(number).arg(heading)), qPrintable(heading));
  }
};

QObject* NewViewTableTest() { return new ViewTableTest; }

#include "ViewTableTest.moc"
