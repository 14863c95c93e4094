// The keyboard and screen readers: Return, the focus after an input error,
// tooltips and accessible names.

#include <QApplication>
#include <QCheckBox>
#include <QEvent>
#include <QLabel>
#include <QMessageBox>
#include <QtTest/QtTest>

#include "WindowTestSupport.h"
#include "WindowTests.h"

namespace {

struct NotedBox {
  QString text;
  QString informativeText;
  Qt::TextFormat informativeFormat;
};

// Answers each message box once it shows, noting its text and the
// informative text below it.
class InformativeBoxes : public QObject {
 public:
  InformativeBoxes() { QApplication::instance()->installEventFilter(this); }
  ~InformativeBoxes() override { QApplication::instance()->removeEventFilter(this); }
  InformativeBoxes(const InformativeBoxes&) = delete;
  InformativeBoxes& operator=(const InformativeBoxes&) = delete;

  QList<NotedBox> boxes;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    auto* box = qobject_cast<QMessageBox*>(watched);
    if (box == nullptr || event->type() != QEvent::Show) return false;
    const auto* label = box->findChild<QLabel*>(QStringLiteral("qt_msgbox_informativelabel"));
    boxes.append({box->text(), box->informativeText(),
                  label != nullptr ? label->textFormat() : Qt::AutoText});
    // Answered from the box's own event loop, once it runs.
    QMetaObject::invokeMethod(
        box, [box] { QTest::mouseClick(box->button(QMessageBox::Ok), Qt::LeftButton); },
        Qt::QueuedConnection);
    return false;
  }
};

}  // namespace

class InputFeedbackTest : public QObject {
  Q_OBJECT

 private:
  std::unique_ptr<TForm1> form;

 private slots:
  void init() { form = ShownForm(); }
  void cleanup() { form.reset(); }

  // Return in a field runs as the build button does.
  void returnInAFieldBuilds_data() {
    QTest::addColumn<int>("field");
    QTest::newRow("Edit1") << 1;
    QTest::newRow("Edit2") << 2;
    QTest::newRow("Edit3") << 3;
  }

  void returnInAFieldBuilds() {
    QFETCH(int, field);
    QLineEdit* edit = field == 1 ? form->Edit1 : field == 2 ? form->Edit2 : form->Edit3;
    MessageBoxCloser closer(*form);
    form->Edit1->setText("10");
    edit->setFocus();
    QTest::keyClick(edit, Qt::Key_Return);
    QCOMPARE(closer.boxes.size(), 4);
    QCOMPARE(form->Series1->count(), 11);
    QCOMPARE(form->Label2->text(), QString("Е = 0,0037925"));
  }

  void returnOnAFocusedButtonPressesIt() {
    MessageBoxCloser closer(*form);
    form->Button1->setFocus();
    QTest::keyClick(form->Button1, Qt::Key_Return);
    QCOMPARE(closer.boxes.size(), 4);
    QCOMPARE(form->Series1->count(), 101);
    form->Button2->setFocus();
    QTest::keyClick(form->Button2, Qt::Key_Enter);
    QVERIFY(!form->isVisible());
  }

  // After the error's box, the field whose text was rejected has the focus
  // with all its text selected: typing replaces it.
  void focusGoesToTheRejectedField_data() {
    QTest::addColumn<QString>("n");
    QTest::addColumn<bool>("toTolerance");
    QTest::addColumn<QString>("k");
    QTest::addColumn<QString>("eps");
    QTest::addColumn<int>("field");
    QTest::newRow("N abc") << "abc" << true << "50"
                           << "0,01" << 1;
    QTest::newRow("N zero") << "0" << true << "50"
                            << "0,01" << 1;
    QTest::newRow("N too large") << "1000001" << true << "50"
                                 << "0,01" << 1;
    QTest::newRow("K abc") << "100" << false << "abc"
                           << "0,01" << 2;
    QTest::newRow("Eps with a point") << "100" << true << "50"
                                      << "0.01" << 3;
    QTest::newRow("Eps zero") << "100" << true << "50"
                              << "0" << 3;
  }

  void focusGoesToTheRejectedField() {
    QFETCH(QString, n);
    QFETCH(bool, toTolerance);
    QFETCH(QString, k);
    QFETCH(QString, eps);
    QFETCH(int, field);
    form->Edit1->setText(n);
    form->Edit2->setText(k);
    form->Edit3->setText(eps);
    if (!toTolerance) form->CheckBox7->setChecked(false);
    MessageBoxCloser closer(*form);
    form->Button1->setFocus();
    QTest::keyClick(form->Button1, Qt::Key_Space);
    QCOMPARE(closer.boxes.size(), 1);
    QLineEdit* rejected = field == 1 ? form->Edit1 : field == 2 ? form->Edit2 : form->Edit3;
    QTRY_COMPARE(form->focusWidget(), rejected);
    QCOMPARE(rejected->selectedText(), rejected->text());
    form->activateWindow();  // as the window system does once the box is gone
    QTRY_COMPARE(QApplication::focusWidget(), rejected);
    QTest::keyClicks(QApplication::focusWidget(), "7");
    QCOMPARE(rejected->text(), QString("7"));
  }

  // An Eps typed in the other notation than the locale's (a comma one
  // here): the box keeps its designed message and says below it, as plain
  // text, how this locale writes the number; a text that is no number in
  // either notation has the message alone.
  void aNumberInTheOtherNotationSaysHowThisLocaleWritesIt_data() {
    QTest::addColumn<QString>("eps");
    QTest::addColumn<QString>("informative");
    QTest::newRow("a point") << "0.01"
                             << QString::fromUtf8(
                                    "Дробная часть в этих региональных настройках отделяется "
                                    "запятой: 0,01");
    QTest::newRow("a point and an exponent")
        << "1.5E-3"
        << QString::fromUtf8(
               "Дробная часть в этих региональных настройках отделяется запятой: 1,5E-3");
    QTest::newRow("no number") << "abc" << QString();
    QTest::newRow("both separators") << "1.000,5" << QString();
  }

  void aNumberInTheOtherNotationSaysHowThisLocaleWritesIt() {
    QFETCH(QString, eps);
    QFETCH(QString, informative);
    form->Edit3->setText(eps);
    InformativeBoxes noted;
    QTest::mouseClick(form->Button1, Qt::LeftButton);
    QCOMPARE(noted.boxes.size(), 1);
    QCOMPARE(noted.boxes[0].text, "'" + eps + "' is not a valid floating point value");
    QCOMPARE(noted.boxes[0].informativeText, informative);
    if (!informative.isEmpty()) QCOMPARE(noted.boxes[0].informativeFormat, Qt::PlainText);
    QCOMPARE(form->focusWidget(), form->Edit3);  // the field to mend, as for any rejected text
  }

  void fieldsSayWhatTheyTake() {
    QVERIFY(form->Edit1->toolTip().contains("1000000"));
    QVERIFY(form->Edit2->toolTip().contains(QString::fromUtf8("целое")));
    QVERIFY2(form->Edit3->toolTip().contains(QString::fromUtf8("«0,01»")),
             qPrintable(form->Edit3->toolTip()));
  }

  void checkBoxesHaveAccessibleNames() {
    const std::pair<QCheckBox*, const char*> expected[] = {
        {form->CheckBox1, "Явный Y"},   {form->CheckBox2, "Явный Z"},
        {form->CheckBox3, "Точный Y"},  {form->CheckBox4, "Точный Z"},
        {form->CheckBox5, "Неявный Y"}, {form->CheckBox6, "Неявный Z"}};
    for (const auto& [box, name] : expected)
      QCOMPARE(box->accessibleName(), QString::fromUtf8(name));
  }
};

QObject* NewInputFeedbackTest() { return new InputFeedbackTest; }

#include "InputFeedbackTest.moc"
