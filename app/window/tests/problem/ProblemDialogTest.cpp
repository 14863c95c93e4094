// The problem dialog as a person uses it: "Задача…" (Ctrl+D) over the main
// window, a preset chosen and applied runs it; a field typed wrong shows its
// error and the place of it at once, and "Применить" puts the cursor there;
// problem files are saved and opened again; the settings keep the problem
// applied, and one that no longer reads gives the exercise.

#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSettings>
#include <QTemporaryDir>
#include <QtTest/QtTest>
#include <functional>
#include <memory>
#include <string>

#include "experiment/InterfaceText.h"
#include "experiment/Problem.h"
#include "experiment/ProblemFile.h"
#include "experiment/ProblemPresets.h"

#include "WindowTestSupport.h"
#include "WindowTests.h"
#include "window/problem/ProblemDialog.h"

namespace {

// Does `act` with the problem dialog once it has come up, the active modal
// window, as a person does what they came for; once.
class WithDialog : public QObject {
 public:
  explicit WithDialog(std::function<void(ProblemDialog&)> act) : act_(std::move(act)) {
    connect(&timer_, &QTimer::timeout, this, &WithDialog::Act);
    timer_.start(5);
  }
  bool done = false;

 private:
  void Act() {
    auto* dialog = qobject_cast<ProblemDialog*>(QApplication::activeModalWidget());
    if (dialog == nullptr || !dialog->isVisible() || QApplication::activeWindow() != dialog) return;
    timer_.stop();
    act_(*dialog);
    done = true;
  }

  std::function<void(ProblemDialog&)> act_;
  QTimer timer_;
};

QListWidget& PresetsOf(const ProblemDialog& dialog) {
  return *Named<QListWidget>(dialog, "presets");
}

void ChoosePreset(const ProblemDialog& dialog, int row) {
  QListWidget& list = PresetsOf(dialog);
  QTest::mouseClick(list.viewport(), Qt::LeftButton, {},
                    list.visualItemRect(list.item(row)).center());
}

void Click(const ProblemDialog& dialog, const char* button) {
  QTest::mouseClick(Named<QPushButton>(dialog, button), Qt::LeftButton);
}

// Types `text` into the field named `field` over what it held, as a person
// does: selects it all and types.
void TypeInto(const ProblemDialog& dialog, const char* field, const QString& text) {
  auto* edit = Named<QLineEdit>(dialog, field);
  edit->setFocus();
  edit->selectAll();
  QTest::keyClick(edit, Qt::Key_Delete);
  for (const QChar c : text) {
    if (c.unicode() < 0x80)
      QTest::keyClick(edit, c.toLatin1());
    else  // a letter beyond ASCII, with the text it types
      QTest::sendKeyEvent(QTest::Click, edit, Qt::Key_unknown, QString(c), Qt::NoModifier);
  }
}

QString Text(const std::string& text) { return QString::fromStdString(text); }

}  // namespace

class ProblemDialogTest : public QObject {
  Q_OBJECT

 private slots:
  void init() { QSettings().clear(); }

  void eachPresetAppliedRunsIt_data() {
    QTest::addColumn<int>("preset");
    for (std::size_t p = 0; p < kProblemPresets.size(); ++p)
      QTest::newRow(kProblemPresets[p].key) << int(p);
  }

  // Chosen from the list with its explanation shown and applied, a preset
  // becomes the runs' problem with its N; the run follows at once: its
  // curves span the preset's interval, the chart's title names it (the
  // exercise's is the designed one).
  void eachPresetAppliedRunsIt() {
    QFETCH(int, preset);
    const ProblemPreset& shipped = kProblemPresets[std::size_t(preset)];
    const auto form = ShownForm();
    if (preset == 0) RunWithSteps(*form, QStringLiteral("7"));  // the exercise's N shows anew
    QString explanation;
    WithDialog act([&](ProblemDialog& dialog) {
      ChoosePreset(dialog, preset);
      explanation = Named<QLabel>(dialog, "explanation")->text();
      Click(dialog, "apply");
    });
    {
      MessageBoxCloser closer(*form);
      QVERIFY(Activate(*form));
      Press(*form, Qt::CTRL | Qt::Key_D);
      QVERIFY(act.done);
      QVERIFY(!closer.boxes.isEmpty());  // the run's messages
    }
    QCOMPARE(explanation, Text(InterfaceText("Problems", shipped.explanation)));
    QVERIFY(!explanation.isEmpty());
    QVERIFY(form->RunProblem()->text == shipped.Text());
    QCOMPARE(form->RunProblem()->IsExercise(), preset == 0);
    QCOMPARE(form->Edit1->text(), QString::number(shipped.defaultN));
    const QString title = form->Chart1->chart()->title();
    if (preset == 0)
      QCOMPARE(title, QStringLiteral("Графики"));
    else
      QVERIFY2(title.contains(Text(InterfaceText("Problems", shipped.name))), qPrintable(title));
    // The exact solution's Y from t0 to t1.
    const QLineSeries* exactY = form->Series3;
    QVERIFY(exactY->count() > 1);
    QCOMPARE(exactY->at(0).x(), form->RunProblem()->t0);
    QCOMPARE(exactY->at(exactY->count() - 1).x(), form->RunProblem()->t1);
    const AxisRanges ranges = Ranges(*form);
    QVERIFY(ranges.minX <= form->RunProblem()->t0 && ranges.maxX >= form->RunProblem()->t1);
    QVERIFY(ranges.Width() < 1.5 * (form->RunProblem()->t1 - form->RunProblem()->t0));
  }

  // A name the expressions do not know shows its error as it is typed,
  // below the fields, in the field's tooltip and with a mark under its
  // place; "Применить" keeps the dialog open with the cursor on that place;
  // the fault mended, the error goes.
  void aFieldTypedWrongShowsItsErrorAtItsPlace() {
    const auto form = ShownForm();
    ProblemDialog dialog(form.get(), kProblemPresets[1].Text());
    dialog.show();
    QVERIFY(QTest::qWaitForWindowActive(&dialog));
    auto* error = Named<QLabel>(dialog, "fieldError");
    auto* place = Named<QLabel>(dialog, "errorPlace");
    QVERIFY(error->text().isEmpty());
    TypeInto(dialog, "g", QStringLiteral("-1000*y - 1001*w"));
    QVERIFY(!error->text().isEmpty());
    QVERIFY2(error->text().contains(QLatin1String("w")), qPrintable(error->text()));
    auto* g = Named<QLineEdit>(dialog, "g");
    QCOMPARE(g->toolTip(), error->text());
    QVERIFY(place->isVisible());
    QCOMPARE(place->text(), QStringLiteral("-1000*y - 1001*w\n               ^"));
    Click(dialog, "apply");
    QVERIFY(dialog.isVisible());
    QVERIFY(!dialog.Applied());
    QCOMPARE(dialog.focusWidget(), g);
    QCOMPARE(g->selectionStart(), 15);
    QCOMPARE(g->selectedText(), QStringLiteral("w"));
    QVERIFY(!Named<QPushButton>(dialog, "save")->isEnabled());
    // Mended.
    QTest::keyClicks(g, QStringLiteral("z"));
    QVERIFY(error->text().isEmpty());
    QVERIFY(!place->isVisible());
    QVERIFY(g->toolTip().isEmpty());
    // An interval the wrong way round is the error of a number field.
    TypeInto(dialog, "t1", QStringLiteral("-1"));
    QVERIFY(!error->text().isEmpty());
    QVERIFY(!place->isVisible());
    QVERIFY(!Named<QLineEdit>(dialog, "t1")->toolTip().isEmpty() ||
            !Named<QLineEdit>(dialog, "t0")->toolTip().isEmpty());
  }

  // An exact solution that does not solve the equations is a warning, not an
  // error: the problem is still applied.
  void aWrongExactSolutionWarnsAndStillApplies() {
    const auto form = ShownForm();
    ProblemDialog dialog(form.get(), kProblemPresets[1].Text());
    dialog.show();
    QVERIFY(QTest::qWaitForWindowActive(&dialog));
    auto* warning = Named<QLabel>(dialog, "exactWarning");
    QVERIFY2(warning->text().isEmpty(), qPrintable(warning->text()));
    TypeInto(dialog, "exactY", QStringLiteral("exp(-2*t)"));
    QVERIFY(!warning->text().isEmpty());
    QVERIFY(Named<QLabel>(dialog, "fieldError")->text().isEmpty());
    Click(dialog, "apply");
    QVERIFY(dialog.Applied());
    QCOMPARE(dialog.Applied()->problem->text.exactY, std::string("exp(-2*t)"));
    QVERIFY(!dialog.Applied()->steps);  // a preset no longer as shipped
  }

  // "Сохранить…" writes the fields as a problem file; "Открыть…" reads one
  // back into them; a file that does not read names its line.
  void problemFilesAreSavedAndOpened() {
    const auto form = ShownForm();
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    const QString path = folder.filePath(QStringLiteral("mine.txt"));
    ProblemDialog dialog(form.get(), kProblemPresets[2].Text());
    dialog.show();
    QVERIFY(QTest::qWaitForWindowActive(&dialog));
    TypeInto(dialog, "name", QStringLiteral("моя задача"));
    const ProblemText typed = dialog.Typed();
    {
      FileDialogAnswer answer(path, QString());
      Click(dialog, "save");
      QVERIFY(answer.answered);
    }
    QFile saved(path);
    QVERIFY(saved.open(QIODevice::ReadOnly));
    QCOMPARE(saved.readAll().toStdString(), ProblemFileText(typed));
    // Something else in the fields, then the file opened again.
    ChoosePreset(dialog, 1);
    QVERIFY(dialog.Typed().g != typed.g);
    {
      FileDialogAnswer answer(path, QString());
      Click(dialog, "open");
      QVERIFY(answer.answered);
    }
    QCOMPARE(Text(dialog.Typed().name), QStringLiteral("моя задача"));
    QCOMPARE(Text(dialog.Typed().g), Text(typed.g));
    QCOMPARE(Text(dialog.Typed().exactZ), Text(typed.exactZ));
    // A file with a line that is no "key = value".
    const QString bad = folder.filePath(QStringLiteral("bad.txt"));
    QFile badFile(bad);
    QVERIFY(badFile.open(QIODevice::WriteOnly));
    badFile.write("# a problem\ny' = z\nz' -y\n");
    badFile.close();
    {
      MessageBoxCloser closer(*form);
      FileDialogAnswer answer(bad, QString());
      Click(dialog, "open");
      QVERIFY(answer.answered);
      QCOMPARE(closer.boxes.size(), 1);
      QVERIFY2(closer.boxes[0].text.contains(QLatin1String("3")), qPrintable(closer.boxes[0].text));
      QCOMPARE(closer.boxes[0].icon, QMessageBox::Critical);
    }
    QCOMPARE(Text(dialog.Typed().name), QStringLiteral("моя задача"));  // unchanged
  }

  // The problem applied is the next window's from the start; one the
  // settings keep that no longer reads gives the exercise.
  void theSettingsKeepTheProblem() {
    {
      const auto form = ShownForm();
      QVERIFY(form->RunProblem()->IsExercise());
      WithDialog act([&](ProblemDialog& dialog) {
        ChoosePreset(dialog, 2);
        Click(dialog, "apply");
      });
      MessageBoxCloser closer(*form);
      QVERIFY(Activate(*form));
      Press(*form, Qt::CTRL | Qt::Key_D);
      QVERIFY(act.done);
    }
    {
      const auto form = ShownForm();
      QCOMPARE(Text(form->RunProblem()->text.g), Text(kProblemPresets[2].Text().g));
      QVERIFY(form->Chart1->chart()->title().contains(Text(kProblemPresets[2].name)));
    }
    QSettings().setValue(QStringLiteral("problem/f"), QStringLiteral("y +* z"));
    {
      const auto form = ShownForm();
      QVERIFY(form->RunProblem()->IsExercise());
      QCOMPARE(form->Chart1->chart()->title(), QStringLiteral("Графики"));
    }
    // The exercise applied again keeps no problem in the settings.
    {
      const auto form = ShownForm();
      WithDialog act([&](ProblemDialog& dialog) {
        ChoosePreset(dialog, 0);
        Click(dialog, "apply");
      });
      MessageBoxCloser closer(*form);
      QVERIFY(Activate(*form));
      Press(*form, Qt::CTRL | Qt::Key_D);
      QVERIFY(act.done);
    }
    QSettings settings;
    settings.beginGroup(QStringLiteral("problem"));
    QVERIFY(settings.childKeys().isEmpty());
  }

  // Only runs of one problem are compared: the runs pinned stay while the
  // problem applied is the same, and go with another.
  void pinnedRunsAreOfOneProblem() {
    const auto form = ShownForm();
    RunWithSteps(*form, QStringLiteral("10"));
    QVERIFY(Activate(*form));
    Press(*form, Qt::CTRL | Qt::Key_K);
    const PinnedCurves& pinned = PartOf<PinnedCurves>(*form);
    QCOMPARE(pinned.Runs().Size(), std::size_t(1));
    const auto apply = [&](int preset) {
      WithDialog act([&](ProblemDialog& dialog) {
        ChoosePreset(dialog, preset);
        Click(dialog, "apply");
      });
      MessageBoxCloser closer(*form);
      QVERIFY(Activate(*form));
      Press(*form, Qt::CTRL | Qt::Key_D);
      QVERIFY(act.done);
    };
    apply(0);  // the exercise again
    QCOMPARE(pinned.Runs().Size(), std::size_t(1));
    apply(1);
    QVERIFY(pinned.Runs().Empty());
    QVERIFY(Activate(*form));
    Press(*form, Qt::CTRL | Qt::Key_K);
    QCOMPARE(pinned.Runs().Size(), std::size_t(1));
    apply(1);
    QCOMPARE(pinned.Runs().Size(), std::size_t(1));
    apply(2);
    QVERIFY(pinned.Runs().Empty());
  }

  // Cancel changes nothing.
  void cancelKeepsTheProblem() {
    const auto form = ShownForm();
    WithDialog act([&](ProblemDialog& dialog) {
      ChoosePreset(dialog, 1);
      dialog.reject();
    });
    QVERIFY(Activate(*form));
    Press(*form, Qt::CTRL | Qt::Key_D);
    QVERIFY(act.done);
    QVERIFY(form->RunProblem()->IsExercise());
    QCOMPARE(form->Series3->count(), 0);  // no run
  }
};

QObject* NewProblemDialogTest() { return new ProblemDialogTest; }

#include "ProblemDialogTest.moc"
