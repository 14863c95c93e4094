#pragma once

// What the window tests share: a shown form and its series, a closer that
// answers every modal message box as it shows, noting what it said, points
// of the chart, and the events a person makes.

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QDeadlineTimer>
#include <QDialogButtonBox>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>
#include <QWheelEvent>
#include <QtCharts/QChart>
#include <QtCharts/QChartView>
#include <QtCharts/QLineSeries>
#include <QtCharts/QValueAxis>
#include <QtTest/QtTest>
#include <array>
#include <functional>
#include <memory>
#include <utility>

#include "window/chart/ChartAppearance.h"
#include "window/chart/ChartExplorer.h"
#include "window/chart/ChartExport.h"
#include "window/chart/ChartMenu.h"
#include "window/chart/CurveTooltip.h"
#include "window/chart/PinnedCurves.h"
#include "window/common/WindowFit.h"
#include "window/form/Unit1.h"
#include "window/form/WindowAdditions.h"
#include "window/labreport/LabReportMenu.h"
#include "window/look/PresentationMode.h"
#include "window/run/LastRun.h"
#include "window/views/ConvergenceView.h"
#include "window/views/ErrorChartView.h"
#include "window/views/NewtonChangeChart.h"
#include "window/views/NewtonTraceView.h"
#include "window/views/ResultsView.h"
#include "window/views/ValuesTableWindow.h"
#include "window/views/ViewWindow.h"

// What the program adds to the window (a part WindowAdditions makes: the
// last run, the chart's menu, its tools), found as a person's test finds it,
// by its type among the window's children.
template <class Part>
Part& PartOf(const QObject& window) {
  auto* part = window.findChild<Part*>();
  if (part == nullptr) qFatal("the window has no %s", Part::staticMetaObject.className());
  return *part;
}

// A control of `window` (or an action, a menu) by its name (objectName).
template <class Control = QWidget>
Control* Named(const QObject& window, const char* name) {
  auto* control = window.findChild<Control*>(QString::fromLatin1(name));
  if (control == nullptr) qFatal("no %s named %s", Control::staticMetaObject.className(), name);
  return control;
}

// A window of its own that the main window has opened (a view, the values
// table), once first opened; null before.
template <class Window>
Window* Opened() {
  for (QWidget* widget : QApplication::topLevelWidgets())
    if (auto* window = qobject_cast<Window*>(widget)) return window;
  return nullptr;
}

// The Newton view's chart of one step's changes, in its chart view "chart".
inline NewtonChangeChart& NewtonChartOf(const NewtonTraceView& view) {
  auto* chart = qobject_cast<NewtonChangeChart*>(Named<QChartView>(view, "chart")->chart());
  if (chart == nullptr) qFatal("the Newton view's chart is not a NewtonChangeChart");
  return *chart;
}

struct ShownBox {
  QString title;
  QString text;
  QMessageBox::Icon icon;
  std::array<qsizetype, 6> seriesCounts;  // what the chart held while the box was up
  bool waitCursor;
  Qt::TextFormat textFormat;
  QSize size;
};

// Everything in a folder, hidden files included: what a save left behind.
inline QStringList EntriesOf(const QString& folder) {
  return QDir(folder).entryList(QDir::NoDotAndDotDot | QDir::AllEntries | QDir::Hidden);
}

inline std::array<QLineSeries*, 6> AllSeries(const TForm1& f) {
  return {f.Series1, f.Series2, f.Series3, f.Series4, f.Series5, f.Series6};
}

// The check boxes of the six curves, in the order of their series.
inline std::array<QCheckBox*, 6> CurveBoxes(const TForm1& f) {
  return {f.CheckBox1, f.CheckBox2, f.CheckBox3, f.CheckBox4, f.CheckBox5, f.CheckBox6};
}

// Checks only the box of series `shown` (0 to 5), without a run.
inline void ShowOnlyCurve(const TForm1& f, int shown) {
  for (int s = 0; s < 6; ++s) CurveBoxes(f)[s]->setChecked(s == shown);
}

inline std::array<qsizetype, 6> SeriesCounts(const TForm1& f) {
  std::array<qsizetype, 6> counts{};
  const auto series = AllSeries(f);
  for (std::size_t i = 0; i < series.size(); ++i) counts[i] = series[i]->count();
  return counts;
}

// Closes every modal message box with its OK button, noting what it said.
class MessageBoxCloser : public QObject {
 public:
  explicit MessageBoxCloser(const TForm1& form) : form_(form) {
    connect(&timer_, &QTimer::timeout, this, &MessageBoxCloser::CloseShownBox);
    timer_.start(5);
  }

  QList<ShownBox> boxes;

  QStringList Texts() const {
    QStringList texts;
    for (const ShownBox& b : boxes) texts << b.text;
    return texts;
  }

 private:
  void CloseShownBox() {
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    if (box == nullptr || !box->isVisible()) return;
    boxes.append({box->windowTitle(), box->text(), box->icon(), SeriesCounts(form_),
                  QApplication::overrideCursor() != nullptr, box->textFormat(), box->size()});
    QTest::mouseClick(box->button(QMessageBox::Ok), Qt::LeftButton);
  }

  const TForm1& form_;
  QTimer timer_;
};

// Handles what the program has queued (posted events, queued calls, timers
// due) and what that queues in turn, round after round, each closed by a
// marker posted at the lowest priority, until a round has handled nothing
// but its marker: whatever an action set going without waiting for it has
// happened by then, a message box it showed answered by a closer. A test
// that asserts that something did not happen waits for this, never for a
// time. False when the queue does not run dry within a minute (a timer that
// fires all the time).
class QueueRounds : public QObject {
 public:
  QueueRounds() { QCoreApplication::instance()->installEventFilter(this); }
  ~QueueRounds() override { QCoreApplication::instance()->removeEventFilter(this); }
  QueueRounds(const QueueRounds&) = delete;
  QueueRounds& operator=(const QueueRounds&) = delete;

  [[nodiscard]] bool UntilDry() {
    const QDeadlineTimer deadline(60000);
    while (!deadline.hasExpired()) {
      others_ = 0;
      arrived_ = false;
      QCoreApplication::postEvent(this, new QEvent(Marker()), Qt::LowEventPriority);
      if (!QTest::qWaitFor([this] { return arrived_; }, int(deadline.remainingTime())))
        return false;
      if (others_ == 0) return true;
    }
    return false;
  }

 protected:
  bool eventFilter(QObject* receiver, QEvent* event) override {
    if (receiver != this) ++others_;
    return QObject::eventFilter(receiver, event);
  }

  bool event(QEvent* event) override {
    if (event->type() != Marker()) return QObject::event(event);
    arrived_ = true;
    return true;
  }

 private:
  static QEvent::Type Marker() {
    static const auto type = static_cast<QEvent::Type>(QEvent::registerEventType());
    return type;
  }

  int others_ = 0;
  bool arrived_ = false;
};

[[nodiscard]] inline bool QueueRunsDry() { return QueueRounds().UntilDry(); }

// Runs the program's event loop, as its main does, doing `action` in it:
// true when the loop ends on its own (the program's last window closed), and
// false when it would have run on once every event queued had been handled.
[[nodiscard]] inline bool ProgramEndsAfter(const std::function<void()>& action) {
  class QuitSeen : public QObject {
   public:
    bool seen = false;

   protected:
    bool eventFilter(QObject* receiver, QEvent* event) override {
      seen = seen || (receiver == QCoreApplication::instance() && event->type() == QEvent::Quit);
      return QObject::eventFilter(receiver, event);
    }
  } quit;
  QCoreApplication::instance()->installEventFilter(&quit);
  bool dry = false;
  QTimer::singleShot(0, &quit, [&] {
    action();
    dry = QueueRunsDry();
    if (!quit.seen) QCoreApplication::exit(1);
  });
  const int status = QApplication::exec();
  QCoreApplication::instance()->removeEventFilter(&quit);
  return status == 0 && quit.seen && dry;
}

// A form as the program shows it.
inline std::unique_ptr<TForm1> ShownForm() {
  auto form = std::make_unique<TForm1>();
  form->show();
  if (!QTest::qWaitForWindowExposed(form.get())) qWarning("the window was not exposed");
  return form;
}

// One default run, except for N, with every message box answered.
inline void RunWithSteps(TForm1& form, const QString& n) {
  {
    MessageBoxCloser closer(form);
    form.Edit1->setText(n);
    QTest::mouseClick(form.Button1, Qt::LeftButton);
  }
  // The window system gives the window back its activation after the boxes.
  form.activateWindow();
  if (!QTest::qWaitForWindowActive(&form)) qWarning("the window is not active again");
}

struct AxisRanges {
  double minX, maxX, minY, maxY;
  bool operator==(const AxisRanges& o) const {
    return minX == o.minX && maxX == o.maxX && minY == o.minY && maxY == o.maxY;
  }
  double Width() const { return maxX - minX; }
  double Height() const { return maxY - minY; }
};

inline AxisRanges Ranges(const TForm1& f) {
  auto* x = qobject_cast<QValueAxis*>(f.Chart1->chart()->axes(Qt::Horizontal).first());
  auto* y = qobject_cast<QValueAxis*>(f.Chart1->chart()->axes(Qt::Vertical).first());
  return {x->min(), x->max(), y->min(), y->max()};
}

// The point of the chart's viewport where the value (x, y) of `series` is drawn.
inline QPoint ViewportPointOf(const TForm1& f, QPointF value, QAbstractSeries* series) {
  QChart& chart = *f.Chart1->chart();
  return f.Chart1->mapFromScene(chart.mapToScene(chart.mapToPosition(value, series)));
}

// The point of the viewport at the given shares of the plot area's width and
// height from its top left corner.
inline QPoint PlotPoint(const TForm1& f, qreal across, qreal down) {
  QChart& chart = *f.Chart1->chart();
  const QRectF area = chart.plotArea();
  return f.Chart1->mapFromScene(chart.mapToScene(
      QPointF(area.left() + across * area.width(), area.top() + down * area.height())));
}

// The value shown at a point of the viewport.
inline QPointF ValueAt(const TForm1& f, QPoint point) {
  QChart& chart = *f.Chart1->chart();
  return chart.mapToValue(chart.mapFromScene(f.Chart1->mapToScene(point)));
}

// A wheel turned by `notches` (away from the user when positive) over
// `widget` at `position`.
inline void TurnWheel(QWidget* widget, QPoint position, int notches) {
  QWheelEvent wheel(position, widget->mapToGlobal(position), QPoint(), QPoint(0, 120 * notches),
                    Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
  QApplication::sendEvent(widget, &wheel);
}

// The action of the chart's menu with this text.
inline QAction* MenuAction(const TForm1& f, const char* text) {
  for (QAction* action : Named<QMenu>(f, "chartMenu")->actions())
    if (action->text() == QString::fromUtf8(text)) return action;
  qFatal("no menu item %s", text);
}

// The items of the chart's menu, with their keys, that `guide` does not
// name: a guide follows the menu when there are none.
inline QStringList MenuItemsNotNamedIn(const QString& guide, const TForm1& f) {
  QStringList missing;
  for (const QAction* action : Named<QMenu>(f, "chartMenu")->actions()) {
    if (action->isSeparator()) continue;
    const QString key = action->shortcut().toString(QKeySequence::PortableText);
    if (!guide.contains(action->text()) || (!key.isEmpty() && !guide.contains(key)))
      missing << action->text() + ' ' + key;
  }
  return missing;
}

// Answers each question box (Yes or No) with `button`, counting them.
class QuestionAnswer : public QObject {
 public:
  explicit QuestionAnswer(QMessageBox::StandardButton button) : button_(button) {
    connect(&timer_, &QTimer::timeout, this, &QuestionAnswer::Answer);
    timer_.start(5);
  }
  int asked = 0;

 private:
  void Answer() {
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    if (box == nullptr || !box->isVisible() || box->button(button_) == nullptr) return;
    ++asked;
    QTest::mouseClick(box->button(button_), Qt::LeftButton);
  }

  QMessageBox::StandardButton button_;
  QTimer timer_;
};

// Answers the next file dialog as a person does once it has come up, the
// active window: chooses the filter (unless it is empty), types the file's
// whole name in the name field over the one offered and presses the save
// button; or, for an empty name, presses Cancel. Notes the name offered and
// the window the dialog came up over. (Before the window system has
// activated the dialog, the focus may still move to the name field, and
// QFileDialog::selectFile leaves a focused name field as it is.)
class FileDialogAnswer : public QObject {
 public:
  FileDialogAnswer(QString path, QString filter)
      : path_(std::move(path)), filter_(std::move(filter)) {
    connect(&timer_, &QTimer::timeout, this, &FileDialogAnswer::Answer);
    timer_.start(5);
  }
  bool answered = false;
  QString offered;          // the name of the file, without its folder
  QWidget* over = nullptr;  // the dialog's parent

 private:
  void Answer() {
    auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
    if (dialog == nullptr || !dialog->isVisible() || QApplication::activeWindow() != dialog) return;
    auto* name = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
    auto* buttons = dialog->findChild<QDialogButtonBox*>(QStringLiteral("buttonBox"));
    if (name == nullptr || buttons == nullptr) qFatal("the file dialog is not Qt's own");
    answered = true;
    timer_.stop();
    if (!dialog->selectedFiles().isEmpty())
      offered = QFileInfo(dialog->selectedFiles().first()).fileName();
    over = dialog->parentWidget();
    const auto press = [buttons](QDialogButtonBox::ButtonRole role) {
      for (QAbstractButton* button : buttons->buttons())
        if (buttons->buttonRole(button) == role) {
          if (!button->isEnabled()) qFatal("the file dialog's button is disabled");
          return QTest::mouseClick(button, Qt::LeftButton);
        }
      qFatal("the file dialog has no such button");
    };
    if (path_.isEmpty()) return press(QDialogButtonBox::RejectRole);
    if (!filter_.isEmpty()) dialog->selectNameFilter(filter_);
    name->setText(path_);
    press(QDialogButtonBox::AcceptRole);
  }

  QString path_, filter_;
  QTimer timer_;
};

// The windows of their own that the main window opens: the four views and the
// values table, each with its key.
struct OwnWindow {
  const char* name;
  QKeyCombination key;
  ViewWindow* (*made)();  // null until first opened
};

inline const std::array<OwnWindow, 5> kOwnWindows{{
    {"Результаты F2", Qt::Key_F2, []() -> ViewWindow* { return Opened<ResultsView>(); }},
    {"Погрешность F3", Qt::Key_F3, []() -> ViewWindow* { return Opened<ErrorChartView>(); }},
    {"Сходимость F4", Qt::Key_F4, []() -> ViewWindow* { return Opened<ConvergenceView>(); }},
    {"Итерации Ньютона F5", Qt::Key_F5, []() -> ViewWindow* { return Opened<NewtonTraceView>(); }},
    {"Таблица значений Ctrl+T", Qt::CTRL | Qt::Key_T,
     []() -> ViewWindow* { return Opened<ValuesTableWindow>(); }},
}};

// A row for each of kOwnWindows, its index in the column "window".
inline void AddOwnWindowRows() {
  QTest::addColumn<int>("window");
  for (std::size_t w = 0; w < kOwnWindows.size(); ++w) QTest::newRow(kOwnWindows[w].name) << int(w);
}

// Presses `key` in `window` as the window system delivers it: to the focused
// control, after the shortcuts have had their say.
inline void Press(QWidget& window, QKeyCombination key) {
  const int code = key.key();
  if (code < 0x80 || code >= Qt::Key_Escape) {
    QTest::keyClick(window.windowHandle(), key.key(), key.keyboardModifiers());
    return;
  }
  // A letter beyond ASCII (a mnemonic in Cyrillic), with the text it types.
  QTest::sendKeyEvent(QTest::Click, window.windowHandle(), key.key(),
                      QString(QChar(code)).toLower(), key.keyboardModifiers());
}

// Makes `window` the active one, as a click on it does.
[[nodiscard]] inline bool Activate(QWidget& window) {
  window.raise();
  window.activateWindow();
  return QTest::qWaitForWindowActive(&window);
}

// Opens own window `w` by its key, pressed in `from`; the window, or null
// when it did not open.
inline ViewWindow* OpenByKey(QWidget& from, std::size_t w) {
  if (!Activate(from)) return nullptr;
  Press(from, kOwnWindows[w].key);
  ViewWindow* window = kOwnWindows[w].made();
  if (window == nullptr || !window->isVisible() || !QTest::qWaitForWindowExposed(window))
    return nullptr;
  // The convergence view's study runs on a thread of its own, under a
  // progress dialog: the view is open once the study is shown.
  if (const auto* view = qobject_cast<const ConvergenceView*>(window)) {
    if (!QTest::qWaitFor([view] { return !view->StudyUnderWay(); }, 60000)) return nullptr;
    QCoreApplication::sendPostedEvents();  // the layout its table and texts ask for
  }
  return window;
}
