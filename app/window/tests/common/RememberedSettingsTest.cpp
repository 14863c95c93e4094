// What the settings file remembers cannot make a window unusable: a size and
// place that is broken, or does not meet the screen, leaves a window its
// default place beside the main one; a choice that is neither `true` nor
// `false` is the choice's default. The file may have been edited by hand, or
// written on another screen or by another program.

#include <QDataStream>
#include <QGuiApplication>
#include <QScreen>
#include <QSettings>
#include <QtTest/QtTest>
#include <climits>
#include <vector>

#include "WindowTestSupport.h"
#include "WindowTests.h"
#include "window/chart/ChartAppearance.h"
#include "window/common/WindowFit.h"
#include "window/look/PresentationMode.h"

namespace {

// A size and place as QWidget::saveGeometry() writes them (its format 3.0):
// the client rectangle `geometry`, the same as the normal one unless
// `maximized`, on the first screen, which is `screenWidth` wide.
QByteArray GeometryBlob(const QRect& geometry, bool maximized, const QRect& normal,
                        int screenWidth) {
  QByteArray blob;
  QDataStream out(&blob, QIODevice::WriteOnly);
  out.setVersion(QDataStream::Qt_4_0);
  out << quint32(0x1D9D0CB) << quint16(3) << quint16(0) << geometry
      << (maximized ? normal : geometry) << qint32(0) << quint8(maximized ? 1 : 0) << quint8(0)
      << qint32(screenWidth) << geometry;
  return blob;
}

QString Describe(const QRect& r) {
  return QString("%1 x %2 at %3, %4").arg(r.width()).arg(r.height()).arg(r.x()).arg(r.y());
}

// A remembered choice of the chart's menu: its key, its item and what the
// window makes of it.
struct Choice {
  const char* key;
  const char* item;
  bool (*on)(const TForm1&);
};

const Choice kChoices[] = {
    {ChartAppearance::kDistinguishLinesKey, "Различать линии",
     [](const TForm1& f) { return PartOf<ChartAppearance>(f).DistinguishesLines(); }},
    {ChartAppearance::kGridPointsKey, "Точки сетки",
     [](const TForm1& f) { return PartOf<ChartAppearance>(f).MarksGridPoints(); }},
    {PresentationMode::kPresentationKey, "Режим презентации",
     [](const TForm1& f) { return PartOf<PresentationMode>(f).IsOn(); }},
};

}  // namespace

class RememberedSettingsTest : public QObject {
  Q_OBJECT

 private:
  std::unique_ptr<TForm1> form;

  // A new session: the main window as at start, after a run.
  void NextSession() {
    form = ShownForm();
    RunWithSteps(*form, "100");
  }

 private slots:
  void init() { QSettings().clear(); }
  void cleanup() { form.reset(); }

  // Each choice the chart's menu remembers is on for `true`, off for
  // `false`, and otherwise what it is when nothing is remembered: off.
  void aChoiceIsOnlyTrueOrFalse_data() {
    QTest::addColumn<int>("choice");
    QTest::addColumn<QString>("value");
    QTest::addColumn<bool>("on");
    for (std::size_t c = 0; c < std::size(kChoices); ++c) {
      const std::pair<const char*, bool> values[] = {
          {"true", true}, {"false", false}, {"maybe", false}, {"1", false}, {"yes", false},
          {"on", false},  {"TRUE", false},  {"", false},      {"0", false}, {"true ", false},
      };
      for (const auto& [value, on] : values)
        QTest::addRow("%s=%s", kChoices[c].key, value) << int(c) << QString(value) << on;
    }
  }
  void aChoiceIsOnlyTrueOrFalse() {
    QFETCH(int, choice);
    QFETCH(QString, value);
    QFETCH(bool, on);
    const Choice& c = kChoices[choice];
    {
      QSettings settings;
      settings.setValue(c.key, value);  // as the file has it: the text
      settings.sync();
      QCOMPARE(settings.status(), QSettings::NoError);
    }
    form = ShownForm();
    QCOMPARE(c.on(*form), on);
    QCOMPARE(MenuAction(*form, c.item)->isChecked(), on);
    // What the file had is left as it was until the person chooses.
    QCOMPARE(QSettings().value(c.key).toString(), value);
  }

  // A remembered size and place that is broken, too large or too small for
  // the window, or mostly off the screen gives each of the views and the
  // values table the place it has when nothing is remembered; one that fits
  // comes back as it was.
  void aSizeAndPlaceIsUsedOnlyWhenItFitsTheScreen_data() {
    QTest::addColumn<QByteArray>("blob");
    QTest::addColumn<QRect>("given");  // null where the window opens as by default
    const QScreen* screen = QGuiApplication::primaryScreen();
    const QRect a = screen->availableGeometry();
    const int width = screen->geometry().width();
    const auto blob = [width](const QRect& geometry, bool maximized = false,
                              const QRect& normal = QRect()) {
      return GeometryBlob(geometry, maximized, normal, width);
    };
    // Room for what each window shows (a view grows to its contents' least
    // size), on the screen.
    const QSize size = a.size() * 0.6;
    const QRect middle(a.center() - QPoint(size.width() / 2, size.height() / 2), size);
    const QRect halfOn = middle.translated(a.right() - middle.center().x() - 10, 0);
    QTest::newRow("in the middle of the screen") << blob(middle) << middle;
    QTest::newRow("half on the screen at its right") << blob(halfOn) << halfOn;
    QTest::newRow("less than half on the screen at its right")
        << blob(halfOn.translated(20, 0)) << QRect();
    // With its frame the screen's available area, and a pixel wider: the
    // frame the window system gives this program's windows, as a view's size
    // is checked with.
    QWidget probe;
    probe.show();
    QVERIFY(QTest::qWaitForWindowExposed(&probe));
    const QRect screenSized(a.topLeft(), a.size().shrunkBy(FrameOf(probe)));
    probe.hide();
    QTest::newRow("as large as the screen") << blob(screenSized) << screenSized;
    QTest::newRow("a pixel wider than the screen")
        << blob(screenSized.adjusted(0, 0, 1, 0)) << QRect();

    QTest::newRow("huge") << blob(QRect(a.topLeft() + QPoint(10, 10), QSize(100000, 100000)))
                          << QRect();
    QTest::newRow("larger than the screen")
        << blob(QRect(a.topLeft(), a.size() + QSize(300, 200))) << QRect();
    QTest::newRow("negative size") << blob(QRect(middle.topLeft(), QSize(-500, -400))) << QRect();
    QTest::newRow("no size") << blob(QRect(middle.topLeft(), QSize(0, 0))) << QRect();
    QTest::newRow("a few pixels") << blob(QRect(middle.topLeft(), QSize(12, 9))) << QRect();
    QTest::newRow("the largest coordinates")
        << blob(QRect(QPoint(INT_MIN, INT_MIN), QPoint(INT_MAX, INT_MAX))) << QRect();
    QTest::newRow("beyond the screen's bottom right")
        << blob(QRect(a.bottomRight() + QPoint(500, 500), size)) << QRect();
    QTest::newRow("beyond the screen's top left")
        << blob(QRect(a.topLeft() - QPoint(5000, 5000), size)) << QRect();
    QTest::newRow("a corner on the screen")
        << blob(QRect(a.bottomRight() - QPoint(40, 30), size)) << QRect();
    QTest::newRow("maximized, with a negative normal size")
        << blob(a, true, QRect(middle.topLeft(), QSize(-500, -400))) << QRect();
    const QByteArray whole = blob(middle);
    QTest::newRow("cut short") << whole.left(whole.size() - 10) << QRect();
    QTest::newRow("cut short in its header") << whole.left(10) << QRect();
    QTest::newRow("garbage") << QByteArray("\x01\xd9\xd0\xcb garbage \xff\xfe\x00\x7f", 18)
                             << QRect();
    QTest::newRow("another program's text") << QByteArray("@Rect(0 0 640 480)") << QRect();
  }
  void aSizeAndPlaceIsUsedOnlyWhenItFitsTheScreen() {
    QFETCH(QByteArray, blob);
    QFETCH(QRect, given);
    // Where each window opens when nothing is remembered.
    NextSession();
    std::vector<QRect> defaults;
    QStringList keys;
    for (std::size_t w = 0; w < kOwnWindows.size(); ++w) {
      ViewWindow* view = OpenByKey(*form, w);
      QVERIFY2(view != nullptr, kOwnWindows[w].name);
      defaults.push_back(view->geometry());
      keys << view->GeometryKey();
    }
    form.reset();  // the windows close, remembering where they were
    QSettings().clear();
    for (const QString& key : keys) QSettings().setValue(key, blob);

    NextSession();
    const QRect available = form->screen()->availableGeometry();
    for (std::size_t w = 0; w < kOwnWindows.size(); ++w) {
      ViewWindow* view = OpenByKey(*form, w);
      QVERIFY2(view != nullptr, kOwnWindows[w].name);
      const QRect shown = view->geometry();
      qInfo("%s: %s, by default %s", kOwnWindows[w].name, qPrintable(Describe(shown)),
            qPrintable(Describe(defaults[w])));
      QVERIFY2(available.contains(view->frameGeometry()), kOwnWindows[w].name);
      if (given.isNull()) {
        QCOMPARE(shown, defaults[w]);
        continue;
      }
      QCOMPARE(shown.size(), given.size());
      // In its place where that is clear of the screen's edges, where
      // restoring may nudge a window; moved onto the screen where it lay
      // partly off it.
      if (available.adjusted(50, 50, -50, -50).contains(given))
        QCOMPARE(shown.topLeft(), given.topLeft());
    }
  }
};

QObject* NewRememberedSettingsTest() { return new RememberedSettingsTest; }

#include "RememberedSettingsTest.moc"
